#pragma once

#include <QString>

// One update request for the running mini-app.
struct TUpdateParamRecord
{
    QString RemoteTxtUrl; // the update information file
    QString RemoteZipUrl; // the update package; its signature lies beside it as ".sig"
    double CurrentVersion = 0; // the running version as a number
    QString ZipPassword; // password of the package's entries
};
