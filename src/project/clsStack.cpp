/*
 * Stacks node keys, with the vector's back as the top.
 */
#include "project/clsStack.h"

#include "platform/Errors.h"

void clsStack::push(const QString& nodx) { nodes_.push_back(nodx); }

QString clsStack::pop() {
    if (nodes_.empty()) throw platform::Error(5, QStringLiteral("无效的过程调用或参数"));
    // Copied out first, because pop_back destroys the element.
    QString nodx = nodes_.back();
    nodes_.pop_back();
    return nodx;
}
