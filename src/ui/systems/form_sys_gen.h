#pragma once
// "Создание системы": a system over N numbers guaranteeing "k при m", made by the generator on
// a worker thread while the dialog shows the share of the time used and the best size so far
// ("Стоп" ends the search early with the best system found). The result is verified before it
// is shown; "Сохранить" writes it into the folder "Systems" as the system of its N (id 0,
// block 0), replacing the other files of that N after a question.

#include <QDialog>

#include <filesystem>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace pelko {

class TFormSysGen : public QDialog {
    Q_OBJECT
  public:
    TFormSysGen(std::filesystem::path systemsFolder, QWidget* parent = nullptr);
    ~TFormSysGen() override;

    // Runs the dialog; true when a system was saved.
    static bool Execute(QWidget* parent, const std::filesystem::path& systemsFolder);

    QSpinBox* edGenNums = nullptr;
    QSpinBox* edGenM = nullptr;
    QSpinBox* edGenK = nullptr;
    QSpinBox* edGenSeconds = nullptr;
    QSpinBox* edGenSeed = nullptr;
    QProgressBar* pbGen = nullptr;
    QLabel* lbGenResult = nullptr;
    QPushButton* btnGenerate = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    bool Running() const;
    // A verified system is there to save.
    bool HasResult() const;
    bool Saved() const { return saved_; }
    // The file the last save wrote.
    const std::filesystem::path& SavedFile() const { return savedFile_; }

    void Generate();
    void Stop();
    bool Save();

  protected:
    void reject() override;

  private:
    struct TJob;
    struct TResult;
    void Poll();
    void Finished();
    void UpdateButtons();

    std::filesystem::path folder_;
    std::shared_ptr<TJob> job_;
    std::unique_ptr<TResult> result_;
    QTimer* poll_ = nullptr;
    bool saved_ = false;
    std::filesystem::path savedFile_;
};

} // namespace pelko
