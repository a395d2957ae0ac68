#pragma once
// "Свойства сценария": what a catalogue entry says about its scenario (author, language,
// title, who may see it, which programs may use it, description). In edit mode it is filled
// in before publishing, and OK sends it only after the title was found free; in view mode
// every field is read-only and only the close button is there.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pelko {

struct TScriptData;

class TFormScrPublic : public QDialog {
    Q_OBJECT
  public:
    static constexpr int MAX_NAME_LENGTH = 64;

    // Whether no other entry than `id` has the title; nullopt when the check failed (its
    // box was shown).
    using TTitleCheck = std::function<std::optional<bool>(int id, const std::string& title)>;

    TFormScrPublic(const TScriptData& data, bool viewOnly, QWidget* parent = nullptr);

    // Edit mode: true when accepted; `data` then holds what was entered.
    static bool Edit(QWidget* parent, TScriptData& data, const TTitleCheck& titleIsFree);
    static void View(QWidget* parent, const TScriptData& data);

    // The fields as entered, names and title trimmed.
    TScriptData Data() const;

    TTitleCheck TitleIsFree;

    QLineEdit* edClName = nullptr;
    QComboBox* cbClLcid = nullptr;
    QLineEdit* edTitle = nullptr;
    QGroupBox* rgViewMode = nullptr;
    QRadioButton* rbViewPublic = nullptr;
    QRadioButton* rbViewPrivate = nullptr;
    QGroupBox* rgAppMode = nullptr;
    QRadioButton* rbAppOwn = nullptr;
    QRadioButton* rbAppAny = nullptr;
    QPlainTextEdit* edDescr = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

  public Q_SLOTS:
    // The checks in order (title given, title free, author given); the dialog stays open
    // with the focus on the field at fault.
    void accept() override;

  private:
    void FillLanguages(int lcid);
    void SetViewOnly();

    int id_ = -1;
};

} // namespace pelko
