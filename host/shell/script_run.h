// The command loop cadhost runs over a script, and the host's shut-down after it.
#pragma once
#include "script_reader.h"

// Runs the script's lines as commands until its end or a QUIT line (echoed on the command line).
// The reader also answers the commands' own prompts.
void runScriptLines(ScriptReader& reader);
// Quits the plug-ins, closes every document, unloads the modules and ends every Excel.
void shutDownHost();
