/*
 * Draws a statistics chart of up to two line series over value axes sized from the data. The
 * actual series is drawn green with magenta markers, and the optional total series red without
 * markers. Show always begins with Clear, which removes the series and axes and resets the series
 * pointers and label lists, so repeated calls do not pile up. Each series keeps a label list
 * parallel to its points. Hovering a series shows a tooltip with the label and y value of the
 * point nearest in x.
 */
#include "ui/stats/stat_chart_view.h"

#include "stats/stat_table.h"
#include "ui/common/ui_text.h"

#include <QChart>
#include <QCursor>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pelko {

namespace {

// Marker size in pixels; the magenta image is scaled to it.
constexpr int MARKER_SIZE = 5;

// A round magenta marker; light markers are drawn as images scaled to the marker size.
QImage MagentaMarker() {
    // The image is drawn larger than the marker, with a one-pixel transparent border around the
    // circle.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::magenta));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    return image;
}

// labels is cleared and then filled in step with the points, so index i of both refers to the same
// point.
QList<QPointF> PointsOf(const std::vector<TChartPoint>& points, QStringList& labels) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    labels.clear();
    for (const TChartPoint& p : points) {
        list.append(QPointF(p.X, p.Y));
        labels.append(QStr(p.Label));
    }
    return list;
}

// "label: count" of the series' point nearest to x (x values are whole record numbers).
QString PointText(const QLineSeries& series, const QStringList& labels, const QPointF& point) {
    const QList<QPointF> points = series.points();
    // A linear search by x distance over all points. On a tie the first point wins, so hovering at
    // x = 3.5 between points at 3 and 4 picks 3.
    const auto it =
        std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
            return std::abs(a.x() - point.x()) < std::abs(b.x() - point.x());
        });
    // An empty series gives empty text.
    if (it == points.end()) return {};
    const auto at = std::distance(points.begin(), it);
    // A label list shorter than the points gives an empty label instead of an out-of-range read.
    const QString label = at < labels.size() ? labels[at] : QString();
    // y is printed with zero decimals, so 12.0 shows as "12".
    return QStringLiteral("%1: %2").arg(label).arg(it->y(), 0, 'f', 0);
}

} // namespace

TStatChartView::TStatChartView(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("crtDrawsStat"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setVisible(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void TStatChartView::Clear() {
    chart()->removeAllSeries();
    // removeAxis hands the axis back to us (removeAllSeries deletes the series itself)
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    // The pointers are reset because their series are gone; ShowPointLabel checks them for null.
    actual_ = nullptr;
    total_ = nullptr;
    actualLabels_.clear();
    totalLabels_.clear();
}

void TStatChartView::Show(const TStatChart& data) {
    Clear();
    // Empty data leaves a blank chart with no axes.
    if (data.Actual.empty() && data.Total.empty()) return;

    // The actual series is created even when only Total has points.
    actual_ = new QLineSeries;
    actual_->setName(QStr(TStatChart::ActualTitle()));
    QPen green(QColor(Qt::green));
    green.setWidth(2);
    actual_->setPen(green);
    actual_->setMarkerSize(MARKER_SIZE);
    actual_->setLightMarker(MagentaMarker());
    actual_->replace(PointsOf(data.Actual, actualLabels_));
    chart()->addSeries(actual_);
    // The handler reads the member label list, which lives as long as the view and is refilled by
    // each Show.
    connect(actual_, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
        ShowPointLabel(actualLabels_, point, state);
    });

    // HasTotal, not whether Total is empty, decides whether the red series appears.
    if (data.HasTotal) {
        total_ = new QLineSeries;
        total_->setName(QStr(TStatChart::TotalTitle()));
        total_->setPen(QPen(QColor(Qt::red)));
        total_->setPointsVisible(false);
        total_->replace(PointsOf(data.Total, totalLabels_));
        chart()->addSeries(total_);
        connect(total_, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
            ShowPointLabel(totalLabels_, point, state);
        });
    }

    // Both maxima start at 1, so each axis keeps a nonzero extent. For example, points that all
    // have y = 0 still give a Y range of 0..1.
    double maxX = 1, maxY = 1;
    for (const QLineSeries* series : {actual_, total_}) {
        if (!series) continue;
        for (const QPointF& p : series->points()) {
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
    auto* axisX = new QValueAxis;
    // The X axis starts at 1, the first record number.
    axisX->setRange(1, maxX);
    axisX->setLabelFormat(QStringLiteral("%d"));
    auto* axisY = new QValueAxis;
    axisY->setRange(0, maxY);
    // Nice numbers may move the maximum, so the step is computed only afterwards from the adjusted
    // range.
    axisY->applyNiceNumbers();
    // Whole numbers on whole steps: the default two decimals make labels of large counts
    // wider than the axis gives them, and they turn into "...".
    const double step = (axisY->max() - axisY->min()) / std::max(1, axisY->tickCount() - 1);
    axisY->setLabelFormat(step >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    chart()->addAxis(axisX, Qt::AlignBottom);
    chart()->addAxis(axisY, Qt::AlignLeft);
    // Every series present is attached to both axes.
    for (QAbstractSeries* series : chart()->series()) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
}

// Leaving a point hides the tooltip.
void TStatChartView::ShowPointLabel(const QStringList& labels, const QPointF& point, bool entered) {
    if (!entered) {
        QToolTip::hideText();
        return;
    }
    // The series is found by which member label list was passed, compared by address, so callers
    // must pass actualLabels_ or totalLabels_ themselves.
    const QLineSeries* series = &labels == &actualLabels_ ? actual_ : total_;
    if (!series) return;
    // The text appears at the cursor and is tied to this widget.
    QToolTip::showText(QCursor::pos(), PointText(*series, labels, point), this);
}

} // namespace pelko
