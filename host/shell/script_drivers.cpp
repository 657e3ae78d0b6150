// Everything that lets a script's lines answer what its commands bring up, installed together,
// so that cadhost and whatever else runs scripts (the script fuzz target) drive the same things.
#include "script_reader.h"
#include "standin_dialogs.h"
#include "standin_filedialog.h"
#include "standin_filenav.h"
#include "standin_menus.h"
#include "standin_shell.h"
#include "standin_wintables.h"

void installScriptDrivers(ScriptReader& reader) {
  installDialogLines(reader);
  installFileDialogLines(reader);
  installFileNavLines(reader);
  installMenuLines(reader);
  installFolderLines(reader);
}

void removeScriptDrivers() {
  standin::setDialogDriver(nullptr);
  standin::setMessageBoxHandler(nullptr);
  standin::setFileDialogDriver(nullptr);
  standin::setFileNavDriver(nullptr);
  standin::setPopupMenuDriver(nullptr);
  standin::setFolderBrowserDriver(nullptr);
}
