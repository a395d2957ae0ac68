/*
 * Paints the program's small icons on transparent square pixmaps. The three filter kinds are drawn
 * by hand on a 16-pixel canvas, while the application icon is rendered from an SVG resource at
 * several sizes and gathered into one QIcon.
 */
#include "ui/common/ui_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace pelko {

namespace {

QPixmap Canvas(int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents, so it is cleared to transparent; otherwise the corners
    // outside the drawn shapes would show whatever was in memory.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon FilterKindIcon(TFilterKind kind) {
    QPixmap pixmap = Canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case TFilterKind::Include:
        p.setBrush(QColor(0x2E, 0x9D, 0x3A));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 7, 8, 2);
        p.drawRect(7, 4, 2, 8);
        break;
    case TFilterKind::Exclude:
        p.setBrush(QColor(0xD0, 0x30, 0x30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(4, 7, 8, 2);
        break;
    case TFilterKind::Undo: {
        p.setPen(QPen(QColor(0x30, 0x60, 0xC0), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree: the arc starts at the top (90°) and sweeps
        // 270° clockwise to the left side, leaving the top-left quarter open for the arrow head
        // drawn next.
        p.drawArc(3, 3, 10, 10, 90 * 16, -270 * 16);
        QPainterPath head;
        head.moveTo(8, 0);
        head.lineTo(8, 6);
        head.lineTo(4, 3);
        head.closeSubpath();
        p.fillPath(head, QColor(0x30, 0x60, 0xC0));
        break;
    }
    }
    return QIcon(pixmap);
}

QIcon ApplicationIcon() {
    // The picture of the desktop entry (share/icons/pelko6x45.svg, a resource of the program),
    // drawn at the sizes a window manager asks for.
    QSvgRenderer renderer(QStringLiteral(":/icons/pelko6x45.svg"));
    QIcon icon;
    // Each size gets its own rendering, so QIcon can hand out the pixmap nearest to the size
    // requested instead of scaling one image.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap = Canvas(size);
        QPainter p(&pixmap);
        renderer.render(&p);
        // The painter is ended before the pixmap goes into the icon, so the rendering is complete
        // when it is stored.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pelko
