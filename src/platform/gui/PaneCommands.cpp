/*
 * The cross-cast finds the interface beside QObject; null gives null.
 */
#include "platform/gui/PaneCommands.h"

#include <QObject>

PaneCommands* PaneCommands_Of(QObject* window) { return dynamic_cast<PaneCommands*>(window); }
