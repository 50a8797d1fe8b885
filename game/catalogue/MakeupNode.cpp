/*
 * Supplies the do-nothing default for records that do not override sub-item selection.
 */
#include "game/catalogue/MakeupNode.h"

void MakeupNode::applySubItem(int, bool) {}
