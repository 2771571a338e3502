#pragma once

#include <QString>
#include <vector>

// A stack of tree nodes, each held by its node key (keys are unique within a
// tree, so a key leads back to its node). The tree walks push the sibling they
// must come back to and pop it when a subtree is done.
class clsStack {
public:
    // Adds the node on top.
    void push(const QString& nodx);
    // Returns the node on top and removes it. Popping an empty stack raises
    // platform::Error 5 (callers test Count first).
    QString pop();
    // The number of nodes held.
    int Count() const { return static_cast<int>(nodes_.size()); }

private:
    std::vector<QString> nodes_;
};
