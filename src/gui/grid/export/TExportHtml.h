#pragma once

#include <QString>

class QIODevice;
class TExportSource;

// A UTF-8 HTML page with one table: captions in <thead>, rows in <tbody>, footer in <tfoot>.
class TExportHtml
{
public:
    static bool Write(const TExportSource &ASource, QIODevice *AOut, const QString &ATitle);
};
