#pragma once

#include <QString>

// Reads the update information file: the offered version and the update rules.
class TMyIniUtils
{
public:
    // True when [Version] holds Version1 and Version2 as the same non-empty text and the same
    // number above 0; then AVersionString is that text and AVersionFloat its number.
    static bool GetServerVersion(const QString &AResponseText, QString &AVersionString, double &AVersionFloat);
    // The lines of [Rules] joined by line breaks, or empty.
    static QString GetRuleStringsText(const QString &AResponseText);
    // The action ("ask", "force", ...) of the first rule naming ACurrentVersion, or empty.
    static QString GetActionName(const QString &AResponseText, double ACurrentVersion);
};
