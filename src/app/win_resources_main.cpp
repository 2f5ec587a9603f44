// Build tool: writes the Windows program's resources that are drawn or described in code, for the
// resource compiler.
//   tarrow-win-resources <folder>
// writes <folder>/dialogs.rc (the dialog templates), <folder>/banner.bmp and <folder>/tarrow.ico.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/about_dialog_template.h"
#include "app/bmp_writer.h"
#include "app/dialog_script.h"
#include "app/png_writer.h"
#include "app/progress_dlg_template.h"
#include "app/tarrow_dlg_template.h"
#include "app/tarrow_images.h"

namespace {

// Each size gets its own picture for tarrow.ico, all scaled from the one painted icon and handed
// to EncodeIco in this order.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Replaces whatever the file held and reports a failure on standard error itself, so the caller
// only has to pass the result on.
bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the stream's buffer, so a full disk may show only here; the stream has to be
    // tested after this.
    out.close();
    // Empty data counts as a failure too, though by then the file has been created or cut to
    // nothing.
    if (size == 0 || !out) {
        std::fprintf(stderr, "tarrow-win-resources: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string DialogsScript() {
    std::string script =
        "// The dialog templates of the program's code, printed by tarrow-win-resources.\n\n";
    // Pointers, as an initializer list cannot hold references; the order here is the order in the
    // script.
    for (const platform::DialogTemplate* dialog :
         {&AboutDialogTemplate(), &MainDialogTemplate(), &ProgressDialogTemplate()}) {
        script += DialogResourceScript(*dialog) + "\n";
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tarrow-win-resources <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string script = DialogsScript();
    const std::vector<uint8_t> banner = EncodeBmp(PaintBanner());
    std::vector<platform::Bitmap> icons;
    const platform::Bitmap icon = PaintAppIcon();
    for (const int size : kIconSizes) {
        icons.push_back(ScaleToSize(icon, size));
    }
    const std::vector<uint8_t> ico = EncodeIco(icons);
    // Everything is encoded before the first write. The first failure skips the files after it and
    // leaves those before it in place.
    const bool written = WriteFile(folder + "/dialogs.rc", script.data(), script.size()) &&
                         WriteFile(folder + "/banner.bmp", banner.data(), banner.size()) &&
                         WriteFile(folder + "/tarrow.ico", ico.data(), ico.size());
    return written ? 0 : 1;
}
