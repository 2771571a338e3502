#pragma once

// The run-time layer in one include.
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "platform/vb/Settings.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextFile.h"
