#pragma once
// "Сравнение со случайной игрой": a back-test's report against random play — the verdict in
// plain words, the figures of the run and of each rating row it fed, the variants of
// expanded lines with their adjusted p-values, and the cumulative profit drawn against the
// 95 % band that random play stays in.

#include "stats/chance/chance_report.h"

#include <QDialog>

class QChart;
class QLabel;
class QTextBrowser;

namespace pelko {

class TGraphView;

class TFormChanceReport : public QDialog {
    Q_OBJECT
  public:
    explicit TFormChanceReport(const TChanceReport& report, QWidget* parent = nullptr);

    static void Execute(QWidget* parent, const TChanceReport& report);

    // The figures as the dialog shows them (HTML), also for tests.
    static QString FiguresHtml(const TChanceReport& report);
    // The chart of the cumulative profit and the band; the caller owns it.
    static QChart* MakeProfitChart(const TChanceReport& report);

    QLabel* lbVerdict = nullptr;
    QTextBrowser* tbFigures = nullptr;
    TGraphView* View() const { return view_; }

  private:
    TGraphView* view_ = nullptr;
};

} // namespace pelko
