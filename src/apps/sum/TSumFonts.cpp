/*
 * Builds the memo font from the standard font with monospaced families in order of preference, a
 * monospace style hint for the fallback, and 11 points.
 */
#include "apps/sum/TSumFonts.h"

#include "gui/views/TLayoutUtils.h"

#include <QStringList>

QFont TSumFonts::MemoFont()
{
    QFont font = TLayoutUtils::StandardFont();
    font.setFamilies(
        QStringList { QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Sans Mono CJK SC"),
            QStringLiteral("Noto Sans Mono"), QStringLiteral("DejaVu Sans Mono") });
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(11);
    return font;
}
