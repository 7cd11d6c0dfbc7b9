#pragma once
// The check of a typed file name before Save writes to it: the name rules,
// whether the name is free on the disk, and a question before an existing
// file is overwritten.

#include <cstdint>

#include "platform/file_system.h"
#include "radio/radio_data.h"

namespace ui {
class Toolkit;
}

namespace app {

// Checks `session.fileName` (stripped by the caller), shows the refusal or
// the overwrite question, and may append ".DAT" to it. 1 = type again (the
// name was refused or the user chose not to overwrite), 2 = write to
// `session.fileName`. A disk condition while the name is probed sets `ioError`.
int16_t checkSaveName(ui::Toolkit& tk, platform::FileSystem& files, radio::SessionState& session);

}  // namespace app
