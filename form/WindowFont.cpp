#include "form/WindowFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Debian's fonts-wine installs its faces outside fontconfig's folders.
constexpr auto WineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

} // namespace

QFont windowFont()
{
    // Tahoma comes closest to the designed widths: measured at the designed sizes, every caption
    // but two fits in it (those two check boxes grow to their captions), more than in any other face
    // Debian has. Where fontconfig does not list it, the copy from fonts-wine is registered.
    static const bool tahoma = [] {
        if (QFontDatabase::families().contains(QLatin1String("Tahoma")))
            return true;
        if (!QFile::exists(QLatin1String(WineTahoma)))
            return false;
        const int id = QFontDatabase::addApplicationFont(QLatin1String(WineTahoma));
        return QFontDatabase::applicationFontFamilies(id).contains(QLatin1String("Tahoma"));
    }();
    // Tahoma alone: a list of families would have every font resolved against each of them, and
    // fontconfig asked for the fallbacks of each, for every size and weight the window uses.
    QFont font(QStringLiteral("Tahoma"), 8);
    // The form holds Windows-1251 text alone, Cyrillic and Latin, which needs no shaping: its
    // glyphs are the font's own, side by side.
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (tahoma)
        return font;
    // Without it, the designed face and its successor come next, then faces of about their width
    // before the platform's own fallback, which is often much wider.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    return font;
}
