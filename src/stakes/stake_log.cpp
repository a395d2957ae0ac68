/*
 * Appends one text line per checked stake to a log file chosen by the stake's match count, inside
 * the folder held by TStakeLog, and lists those log files. LogStakeResult returns failures as a
 * list of messages instead of throwing. A failed delete or write for one stake therefore leaves
 * the decision to go on with the caller.
 */
#include "stakes/stake_log.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <algorithm>
#include <ctime>
#include <regex>

namespace pelko {

std::string StakeLogName(int matches) {
    // 3 matches gives "Pelko_6x45-3.log", the name ListLogs later matches.
    return Format("Pelko_6x45-%d.log", matches);
}

std::string StakeLogLine(const TStakeData& stake, const TDateTime& when) {
    // One stake, one line: a line break in the comment (a foreign or damaged file) is
    // written as a blank.
    std::string comment = stake.CommentText();
    std::replace_if(
        comment.begin(), comment.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Year padded to four digits, the other fields to two: month 3 prints as "03".
    const std::string stamp = Format("%.4d.%.2d.%.2d %.2d:%.2d:%.2d", when.Year, when.Month,
                                     when.Day, when.Hour, when.Minute, when.Second);
    return stamp + ": " +
           Format("Тираж № %s. Ставка: \"%s\" [%s] {%d}. Результаты тиража: [%s]. Совпадений: %d. "
                  "Профит: %.2f.",
                  std::to_string(stake.DrawNumber).c_str(), comment.c_str(),
                  NumberSetToText(stake.Numbers, ";").c_str(), stake.SampleSize,
                  CombToText(stake.DrawResult).c_str(), stake.MatchCount(),
                  MoneyToDouble(stake.Profit));
}

std::vector<std::string> TStakeLog::LogStakeResult(const TStakeData& stake) const {
    std::vector<std::string> errors;
    // Disabled logging and unchecked stakes return an empty list without touching the disk.
    if (!Enabled || !stake.IsChecked()) return errors;
    const std::filesystem::path file = folder_ / StakeLogName(stake.MatchCount());
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file over STAKE_LOG_LIMIT is removed whole and the log starts again with this line. A
    // file_size error, such as a missing file, skips this step.
    if (!ec && size > STAKE_LOG_LIMIT) {
        std::filesystem::remove(file, ec);
        // A failed removal is reported, but the append below is still tried.
        if (ec)
            errors.push_back(Format(Tr("StakeLog", "Ошибка удаления файла \"%s\"!").c_str(),
                                    file.string().c_str()) +
                             "\n\n" + SysErrorText(ec.value()));
    }
    try {
        // The line is built in UTF-8 and written as cp1251 with a CRLF ending.
        AppendToFile(file, Utf8ToCp1251(StakeLogLine(stake, LocalNow())) + "\r\n");
    } catch (const std::exception& e) {
        errors.push_back(
            Format(Tr("StakeLog", "Ошибка записи в файл \"%s\"!").c_str(), file.string().c_str()) +
            "\n\n" + e.what());
    }
    return errors;
}

std::vector<std::filesystem::path> TStakeLog::ListLogs() const {
    std::vector<std::filesystem::path> logs;
    // Case-insensitive and matched against the whole file name, so any suffix between the dash and
    // ".log" is listed.
    static const std::regex pattern(R"(Pelko_6x45-.*\.log)", std::regex::icase);
    std::error_code ec;
    // With an error code given, a missing or unreadable folder yields an empty list instead of an
    // exception; non-regular entries are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_regular_file(ec) &&
            std::regex_match(entry.path().filename().string(), pattern))
            logs.push_back(entry.path());
    return logs;
}

} // namespace pelko
