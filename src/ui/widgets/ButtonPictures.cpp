/*
 * Supplies the button icons from two sources: standardPicture() tries a list of the style's
 * pictures in order, and dataPicture() paints a small dot-matrix cell in two colour sets.
 */
#include "ui/widgets/ButtonPictures.h"

#include "hd44780/CharacterRom.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

// The first picture the style has wins, so the order of the list is the order of preference. If it
// has none, the icon returned is null.
QIcon firstAvailable(const QStyle *style, std::initializer_list<QStyle::StandardPixmap> pixmaps)
{
    for (const QStyle::StandardPixmap pixmap : pixmaps) {
        QIcon icon = style->standardIcon(pixmap);
        if (!icon.isNull())
            return icon;
    }
    return {};
}

// 5 x 7 dots of the letter D, rows as in the character ROM.
constexpr std::uint8_t LetterD[7] = {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C};

QPixmap drawCell(QColor panel, QColor dot, QColor frame)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(frame);
    painter.setBrush(panel);
    painter.drawRect(1, 0, 13, 15);
    // Each dot is 2 x 2 pixels. The five columns cover x 3 to 12 and the seven rows y 1 to 14,
    // just inside the frame at x 1 and 14, y 0 and 15. Unlit dots are drawn a little darker than
    // the panel.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool lit = CharacterRom::dotLit(LetterD[row], column);
            painter.fillRect(3 + 2 * column, 1 + 2 * row, 2, 2, lit ? dot : panel.darker(112));
        }
    }
    return pixmap;
}

} // namespace

QIcon standardPicture(const QStyle *style, ButtonKind kind)
{
    // Styles without a picture of their own for a kind get the nearest one.
    switch (kind) {
    case ButtonKind::Cancel:
        return firstAvailable(style, {QStyle::SP_DialogCancelButton});
    case ButtonKind::Retry:
        return firstAvailable(style, {QStyle::SP_DialogRetryButton, QStyle::SP_BrowserReload});
    case ButtonKind::Ignore:
        return firstAvailable(style, {QStyle::SP_DialogIgnoreButton, QStyle::SP_MediaSkipForward});
    case ButtonKind::No:
        return firstAvailable(style, {QStyle::SP_DialogNoButton});
    case ButtonKind::All:
        return firstAvailable(style,
                              {QStyle::SP_DialogYesToAllButton, QStyle::SP_DialogApplyButton});
    }
    return {};
}

QIcon dataPicture()
{
    QIcon icon;
    icon.addPixmap(
        drawCell(QColor(0x9c, 0xc8, 0x3c), QColor(0x1e, 0x2a, 0x0a), QColor(0x3a, 0x4a, 0x1a)),
        QIcon::Normal);
    // Without an image for this mode, QIcon would have the style derive one from the normal image.
    icon.addPixmap(
        drawCell(QColor(0xd4, 0xd4, 0xd4), QColor(0x80, 0x80, 0x80), QColor(0xa0, 0xa0, 0xa0)),
        QIcon::Disabled);
    return icon;
}
