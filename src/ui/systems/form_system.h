#pragma once
// "Система": a system's catalogue fields and its combination list. Editable (a new system,
// or one of mine) or read-only (another's, or a local file). Leaving the combination box
// normalises its lines ("01 02 03 04 05 06", other lines dropped) and recomputes "Числа" and
// "Комбинаций"; the line "Гарантия:" follows the box's combinations, computed on a worker
// thread. OK checks the fields in their order and keeps the dialog open on the first fault.

#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace pelko {

struct tSystemData;

class TFormSystem : public QDialog {
    Q_OBJECT
  public:
    TFormSystem(const tSystemData& data, bool editable, QWidget* parent = nullptr);
    ~TFormSystem() override;

    // True when accepted in edit mode; `data` then holds what was entered. Read-only: the
    // dialog is shown and false returned.
    static bool Execute(QWidget* parent, tSystemData& data, bool editable);

    // The fields as entered (title, author and address trimmed) over the system it was
    // opened with.
    tSystemData Data() const;
    bool Editable() const { return editable_; }
    // The guarantee of the box's combinations is being computed.
    bool GuaranteePending() const;

    QLineEdit* edTitle = nullptr;
    QLineEdit* edNums = nullptr;
    QLineEdit* edCLen = nullptr;
    QLineEdit* edOlap = nullptr;
    QLineEdit* edCSize = nullptr;
    QLineEdit* edAuthor = nullptr;
    QPlainTextEdit* edDescr = nullptr;
    QLineEdit* edURL = nullptr;
    QPushButton* btnURL = nullptr;
    QLineEdit* edCreated = nullptr;
    QLineEdit* edDownloads = nullptr;
    QLineEdit* edLastDownload = nullptr;
    QPlainTextEdit* edCombs = nullptr;
    QLineEdit* edGuarantee = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // The combination box's pop-up menu.
    QAction* CombsCopy = nullptr;
    QAction* CombsPaste = nullptr;
    QAction* CombsSelectAll = nullptr;
    QAction* CombsLoad = nullptr;
    QAction* CombsSave = nullptr;
    // Enables the pop-up's items as the box and the clipboard are now.
    void UpdateCombsActions();
    // Leaving the combination box (editable only).
    void NormalizeCombs();

  public Q_SLOTS:
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TJob;
    void SetReadOnly();
    void OnCopy();
    void OnLoad();
    void OnSave();
    // The guarantee of the box's text, computed anew.
    void StartGuarantee();
    void StopGuarantee();
    void PollGuarantee();

    std::unique_ptr<tSystemData> original_;
    bool editable_ = true;
    QMenu* combsMenu_ = nullptr;
    std::shared_ptr<TJob> job_;
    QTimer* poll_ = nullptr;
};

} // namespace pelko
