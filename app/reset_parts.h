// Shared by the files of app/ only: the parts of ResetApplication kept in the
// files that own them.
#pragma once

void ResetOutputs();       // the trace closed; no output opened or failed
void ResetSettingsFile();  // no settings file read; the settings are the defaults
