#pragma once

class MakeupNode;

// What the dressing layer needs to know of the scene that holds it: which page of the tools
// bar is shown and which catalogue record has a given item code. The makeup scene implements
// it; the dressing layer finds it as its parent.
class DressingHost {
public:
    virtual ~DressingHost() = default;

    // The page of the tools bar shown, from 1.
    virtual int getCurrentPage() const = 0;
    // The record with item code `code`; null when there is none.
    virtual MakeupNode* getItemNode(int code) const = 0;
};
