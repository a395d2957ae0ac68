/*
 * Builds the dialog that sets a back-test's result beside random play: a bold verdict label, then
 * a vertical splitter with an HTML figures browser over a chart view, and a Close button.
 * FiguresHtml puts together the HTML. It opens with the sample count and seed, adds a whole-test
 * table, then a table of line variants with raw and Holm-adjusted p-values when there are any,
 * then one table per group. FiguresTable and the Row and Cell helpers supply the table markup.
 * MakeProfitChart plots the cumulative observed profit against the band's lower and upper edges,
 * one point per test draw. Execute shows the dialog modally through TUiSeams; the report is only
 * read while the constructor builds the widgets.
 */
#include "ui/scenario/form_chance_report.h"

#include "ui/common/graph_view.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QAreaSeries>
#include <QChart>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QSplitter>
#include <QTextBrowser>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// Formats with the default locale and two decimals, so the separators follow the user's language.
QString Money(double value) { return QLocale().toString(value, 'f', 2); }

// Takes a fraction and prints it as a percentage with one decimal: 0.125 gives 12.5 followed by "
// %".
QString Share(double value) { return QLocale().toString(value * 100.0, 'f', 1) + QStringLiteral(" %"); }

// Values below 0.0001 are shown as a bound, so tiny p-values never print in exponent form; others
// get three significant digits, e.g. 0.04567 gives 0.0457.
QString Probability(double p) {
    return p < 0.0001 ? QStringLiteral("< 0.0001") : QLocale().toString(p, 'g', 3);
}

// The text is HTML-escaped before wrapping, so labels or group names containing < or & cannot
// break the table markup; header cells use th, others td.
QString Cell(const QString& text, bool header = false) {
    const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

// Each string becomes one cell, so callers pass empty strings to keep the three columns aligned.
QString Row(const QStringList& cells, bool header = false) {
    QString row = QStringLiteral("<tr>");
    for (const QString& c : cells) row += Cell(c, header);
    return row + QStringLiteral("</tr>");
}

// Draws, stakes, money and p of the run or of one rating row.
QString FiguresTable(const TChanceFigures& f) {
    // Three columns: label, observed value, value expected under random play; a row with nothing
    // to compare leaves a cell empty.
    QString html = QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'>");
    html += Row({QString(), TFormChanceReport::tr("Наблюдалось"), TFormChanceReport::tr("Ожидается при случайной игре")}, true);
    html += Row({TFormChanceReport::tr("Тиражей"), QString::number(f.Draws), QString()});
    html += Row({TFormChanceReport::tr("Ставок"), QString::number(f.Stakes), QString()});
    html += Row({TFormChanceReport::tr("Стоимость"), Money(f.Cost), QString()});
    // One row per match count from zero up; Expected is read with the same index, so it must hold
    // at least as many entries as Observed.
    for (int m = 0; m < static_cast<int>(f.Observed.size()); ++m)
        html += Row({TFormChanceReport::tr("Совпадений: %1").arg(m), QString::number(f.Observed[static_cast<std::size_t>(m)]),
                     QLocale().toString(f.Expected[static_cast<std::size_t>(m)], 'f', 2)});
    html += Row({TFormChanceReport::tr("Выигрыш"), Money(f.PrizeObserved), Money(f.PrizeExpected)});
    html += Row({TFormChanceReport::tr("Профит"), Money(f.ProfitObserved()), Money(f.ProfitExpected())});
    html += Row({TFormChanceReport::tr("Доходность"), Share(f.RoiObserved()), Share(f.RoiExpected())});
    // The profit interval only exists for random play, so the observed cell stays empty.
    html += Row({TFormChanceReport::tr("95 % интервал профита"), QString(),
                 QStringLiteral("%1 … %2").arg(Money(f.BandLow), Money(f.BandHigh))});
    html += Row({TFormChanceReport::tr("p (случайная игра не хуже)"), Probability(f.PValue), QString()});
    return html + QStringLiteral("</table>");
}

} // namespace

// Every widget is parented to the dialog, so Qt deletes them together; the verdict text comes from
// ChanceVerdict and wraps above the splitter.
TFormChanceReport::TFormChanceReport(const TChanceReport& report, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormChanceReport"));
    setWindowTitle(tr("Сравнение со случайной игрой"));
    setSizeGripEnabled(true);

    lbVerdict = new QLabel(QStr(ChanceVerdict(report)), this);
    lbVerdict->setObjectName(QStringLiteral("lbVerdict"));
    lbVerdict->setWordWrap(true);
    lbVerdict->setStyleSheet(QStringLiteral("font-weight: bold"));

    tbFigures = new QTextBrowser(this);
    tbFigures->setObjectName(QStringLiteral("tbFigures"));
    tbFigures->setHtml(FiguresHtml(report));

    // The chart is built afresh from the report and handed to the graph view.
    view_ = new TGraphView(MakeProfitChart(report), this);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(tbFigures);
    split->addWidget(view_);
    // Equal stretch factors share extra height evenly between the figures and the chart.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The only button is Close, which emits rejected, so the dialog always ends through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbVerdict);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(820, 720);
}

// The form lives on the stack and is destroyed as soon as ExecDialog returns.
void TFormChanceReport::Execute(QWidget* parent, const TChanceReport& report) {
    TFormChanceReport form(report, parent);
    TUiSeams::Current().ExecDialog(form);
}

QString TFormChanceReport::FiguresHtml(const TChanceReport& report) {
    QString html = QStringLiteral("<p>") +
                   tr("Случайных розыгрышей на каждый тираж: %1, начальное число: %2.")
                       .arg(report.Samples)
                       .arg(QString::number(report.Seed)) +
                   QStringLiteral("</p>");
    // After an interrupted simulation a note says the interval and p-values were not computed; the
    // tables still follow.
    if (report.Stopped)
        html += QStringLiteral("<p>") +
                tr("Моделирование прервано: интервал и p-значения не вычислены.").toHtmlEscaped() +
                QStringLiteral("</p>");
    html += QStringLiteral("<h3>") + tr("Весь тест").toHtmlEscaped() + QStringLiteral("</h3>");
    html += FiguresTable(report.Total);
    // The variants table appears only when there are variants, and its heading carries their count
    // as the size of the Holm correction.
    if (!report.Variants.empty()) {
        html += QStringLiteral("<h3>") +
                tr("Варианты строк (поправка Холма на %1 вариантов)").arg(report.Variants.size()).toHtmlEscaped() +
                QStringLiteral("</h3><table border='1' cellspacing='0' cellpadding='3'>");
        html += Row({tr("Строка"), tr("Вариант"), tr("Ставок"), QStringLiteral("p"), tr("p (Холм)")}, true);
        for (const TChanceVariant& v : report.Variants)
            html += Row({QString::number(v.Line), QString::number(v.Variant), QString::number(v.Stakes),
                         Probability(v.PValue), Probability(v.PHolm)});
        html += QStringLiteral("</table>");
    }
    // One table per group, headed by the group's name escaped for HTML.
    for (const TChanceFigures& group : report.Groups) {
        html += QStringLiteral("<h3>") + QStr(group.Group).toHtmlEscaped() + QStringLiteral("</h3>");
        html += FiguresTable(group);
    }
    return html;
}

QChart* TFormChanceReport::MakeProfitChart(const TChanceReport& report) {
    auto* chart = new QChart;
    chart->setTitle(tr("Накопленный профит и 95 % интервал случайной игры"));
    auto* observed = new QLineSeries;
    observed->setName(tr("Профит сценария"));
    auto* low = new QLineSeries;
    auto* high = new QLineSeries;
    // Both bounds start at 0, so the y-range always includes zero; each point can only widen them,
    // e.g. points with observed 5 and band -3 to 8 give -3 to 8.
    double bottom = 0, top = 0;
    for (std::size_t i = 0; i < report.Cumulative.size(); ++i) {
        const TChancePoint& p = report.Cumulative[i];
        // x is the 1-based number of the test draw.
        const double x = static_cast<double>(i + 1);
        observed->append(x, p.Observed);
        low->append(x, p.BandLow);
        high->append(x, p.BandHigh);
        bottom = std::min({bottom, p.Observed, p.BandLow});
        top = std::max({top, p.Observed, p.BandHigh});
    }
    // The area is filled between the upper and lower edge series.
    auto* band = new QAreaSeries(high, low);
    // The band's edges live as long as the band.
    low->setParent(band);
    high->setParent(band);
    band->setName(tr("95 % случайной игры"));
    band->setColor(QColor(120, 160, 220, 90));
    band->setBorderColor(QColor(120, 160, 220));
    chart->addSeries(band);
    chart->addSeries(observed);
    auto* x = new QValueAxis;
    x->setTitleText(tr("Тираж теста"));
    x->setLabelFormat(QStringLiteral("%d"));
    // With zero or one point the x-range is still 1 to 2, so the axis never collapses.
    x->setRange(1, std::max<double>(2, static_cast<double>(report.Cumulative.size())));
    auto* y = new QValueAxis;
    y->setTitleText(tr("Профит"));
    // When every value is zero the range would be empty, so it becomes bottom to bottom + 1;
    // applyNiceNumbers then rounds both ends to round tick values.
    y->setRange(bottom, top > bottom ? top : bottom + 1);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Axes are attached after both series are added; only the band and the observed line are in
    // the chart, because the edge series were never added.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace pelko
