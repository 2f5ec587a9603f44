#pragma once

#include "platform/dialog_template.h"

// Dialog template 100: the About box.
const platform::DialogTemplate& AboutDialogTemplate();
