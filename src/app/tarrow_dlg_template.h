#pragma once

#include "platform/dialog_template.h"

// Dialog template 102: the main dialog.
const platform::DialogTemplate& MainDialogTemplate();
