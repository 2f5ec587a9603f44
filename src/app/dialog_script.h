#pragma once

// Dialog templates written as resource-compiler text, so that the Windows program's dialog
// resources are printed from the same templates the program's code uses. The script expects the
// system's window and common-control headers to be included before it.

#include <string>

#include "platform/dialog_template.h"

// One DIALOGEX statement for `dialog`, its id as the resource name.
std::string DialogResourceScript(const platform::DialogTemplate& dialog);

// `text` as a quoted resource-compiler string: quotes doubled, backslashes and line breaks
// written as escapes.
std::string QuotedScriptText(const std::string& text);
