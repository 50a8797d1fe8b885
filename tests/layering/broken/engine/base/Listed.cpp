// Listed as still reaching the context, but does not: the list must shrink with the code.
