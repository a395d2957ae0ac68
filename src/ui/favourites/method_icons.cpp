/*
 * Supplies the icons of the favourites tree: two checkbox images painted in code and cached on
 * first use, and the style's folder icon for group nodes.
 */
#include "ui/favourites/method_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace pelko {

namespace {

QIcon PaintMark(bool marked) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // The half-pixel offsets place the 1-pixel antialiased border on whole pixels, so the 11x11
    // box draws sharp inside the 16x16 image.
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (marked) {
        p.setPen(QPen(QColor(0, 130, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(12, 5)}));
    }
    return QIcon(pixmap);
}

} // namespace

QIcon MethodMarkIcon(TMethodMark mark) {
    // These function statics are painted once, on the first call, which therefore needs a running
    // QApplication.
    static const QIcon unmarked = PaintMark(false);
    static const QIcon marked = PaintMark(true);
    switch (mark) {
    case TMethodMark::Unmarked: return unmarked;
    case TMethodMark::Marked: return marked;
    case TMethodMark::Group: return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    }
    // This line is reached only for a value outside the three enumerators, and it returns a null
    // icon.
    return {};
}

} // namespace pelko
