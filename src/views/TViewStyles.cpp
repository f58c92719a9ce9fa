/*
 * Gives the views one 12-pixel font, listing several CJK families so that the first one installed
 * is used.
 */
#include "views/TViewStyles.h"

#include <QStringList>

QFont TViewStyles::StandardFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK")});
    font.setPixelSize(12);
    return font;
}
