#pragma once
// "Оценки пользователей": every user's rating of one catalogue entry with its date, program
// and comment, as the service answered them.

#include <QDialog>

#include <vector>

class QTableWidget;

namespace pelko {

struct TScriptRate;

class TFormScrRates : public QDialog {
    Q_OBJECT
  public:
    enum TColumn { colName, colRate, colDate, colProgram, colVersion, colNotes, colCount };

    explicit TFormScrRates(const std::vector<TScriptRate>& rates, QWidget* parent = nullptr);

    static void Execute(QWidget* parent, const std::vector<TScriptRate>& rates);

    QTableWidget* lvRates = nullptr;
};

} // namespace pelko
