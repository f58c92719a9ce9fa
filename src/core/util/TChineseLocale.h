#pragma once

// The program speaks Chinese whatever the session's LANG says: the default locale is zh_CN
// (calendars, month and day names, numbers) and Qt's own texts (standard buttons, file
// dialogs, their questions) come from Qt's Chinese translations.
class TChineseLocale
{
public:
    // After the application object exists; true when Qt's translations were found and loaded.
    static bool Install();
};
