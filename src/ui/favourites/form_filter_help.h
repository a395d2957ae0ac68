#pragma once
// "Описание методики расчета": the help page of one statistic method in a sizeable tool
// window, whose placement is kept in the window-settings file. A method without a page
// shows an empty window.

#include <QDialog>

#include <filesystem>

class QTextBrowser;

namespace pelko {

struct TStatMethod;

class TFormFilterHelp : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* SECTION = "TFormFilterHelp";

    // settings: the window-settings file, empty for none.
    TFormFilterHelp(const TStatMethod& method, std::filesystem::path settings,
                    QWidget* parent = nullptr);
    ~TFormFilterHelp() override;

    // Shows the page of the method modally; settings as above.
    static void ShowMethodHelp(QWidget* parent, const TStatMethod& method,
                               const std::filesystem::path& settings = {});

    QTextBrowser* Browser = nullptr;

  private:
    std::filesystem::path settings_;
};

} // namespace pelko
