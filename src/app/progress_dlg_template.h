#pragma once

#include "platform/dialog_template.h"

// Dialog template 148: the progress dialog.
const platform::DialogTemplate& ProgressDialogTemplate();
