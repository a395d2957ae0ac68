/*
 * Fetches draws newer than the archive's newest from the configured site, one chunk at a time.
 * Each chunk's page is parsed, any draw missing its numbers is fetched from its own page, the
 * draws are checked and then appended through the workspace before the next chunk is requested.
 * DrawsDownload builds a TProxyClient from the workspace settings or the request's overrides, runs
 * TDrawsDownload under a busy scope, then checks the stakes. The refusal counters accumulate
 * across chunks and are reported once, at the end.
 */
#include "app/draws_download.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/translation.h"
#include "online/http.h"

#include <algorithm>
#include <unordered_set>

namespace pelko {

TDrawsDownload::TDrawsDownload(Workspace& ws, TProxyClient& client) : ws_(ws), client_(client) {
    // The client asks the same stop check during transfers, so a transfer can be cancelled while a
    // request is still running.
    client_.Stop = [this] { return ShouldStop(); };
}

// Without a callback it never stops.
bool TDrawsDownload::ShouldStop() const { return StopRequested && StopRequested(); }

TDownloadResult TDrawsDownload::DownloadArchive() {
    // Every counter is reset per run; Attempt starts at 1 and grows with each failed chunk.
    result_ = {};
    badNumbers_ = heldAlready_ = 0;
    client_.Attempt = 1;
    int retries = 0;
    while (!ShouldStop()) {
        // Recomputed from the archive each time round, so after a saved chunk the next one starts
        // past the draws just appended.
        const int first = NextDrawNumber(ws_.Draws(), 0);
        int added = 0, listed = 0;
        try {
            // For example, first 1001 asks for draws 1001..1050.
            const bool saved = DownloadDraws(first, first + DOWNLOAD_CHUNK - 1, added, listed);
            SaveProxyWhenChanged();
            if (!saved) break;
        } catch (const THttpCancelled&) {
            break;
        } catch (const std::exception& e) {
            ++client_.Attempt;
            if (ShouldStop()) break;
            // When the client can drop the failing proxy, the chunk is tried again at once,
            // without asking and without counting a retry.
            if (client_.DropFailedProxy()) continue;
            if (!AskRetry(e.what(), retries)) break;
            continue;
        }
        // A chunk that succeeds resets the retry count.
        retries = 0;
        result_.Added += added;
        // A chunk that brought nothing new (every block refused) would be asked for again.
        if (listed < DOWNLOAD_CHUNK || added == 0) {
            // Example: 30 listed marks the download complete; 50 listed with 0 added stops it
            // without marking it complete.
            result_.Completed = listed < DOWNLOAD_CHUNK && !result_.NoDrawList && !result_.NoProxy;
            break;
        }
    }
    result_.Stopped = ShouldStop();
    result_.Refused = badNumbers_ + heldAlready_;
    client_.ReleaseList();
    ReportRefusals();
    if (result_.NoDrawList) ws_.GetHost().Remark(Tr("DrawsDownload", NO_DRAW_LIST_TEXT));
    return result_;
}

bool TDrawsDownload::DownloadDraws(int first, int last, int& added, int& listed) {
    Host& host = ws_.GetHost();
    host.StatusText(
        Format(Tr("DrawsDownload", "Загрузка тиражей %d - %d...").c_str(), first, last));
    const std::string page =
        client_.HttpGetText(ArchivePageUrl(client_.Settings().DrawsSite, first, last), true);
    bool listFound = false;
    std::vector<TPageDraw> draws = ParseArchivePage(page, first, &listFound);
    // An empty page text means the automatic proxy search found none (it said so).
    if (page.empty()) result_.NoProxy = true;
    else if (!listFound) result_.NoDrawList = true;
    FetchMissingNumbers(draws);
    // Counted after draws whose numbers could not be found were removed, but before any checks on
    // them.
    listed = static_cast<int>(draws.size());
    // The page lists the newest draw first; the archive keeps the oldest first.
    std::reverse(draws.begin(), draws.end());
    const std::vector<TDrawData> accepted = AcceptedDraws(draws);
    added = static_cast<int>(accepted.size());
    if (accepted.empty()) return true;
    if (!ws_.AppendDraws(accepted)) {
        // Nothing counts as added when the append failed; false ends the download.
        added = 0;
        return false;
    }
    return true;
}

// A block without its numbers area costs one request for the draw's own page; a draw whose
// page has none either is left out.
void TDrawsDownload::FetchMissingNumbers(std::vector<TPageDraw>& draws) {
    for (auto it = draws.begin(); it != draws.end();) {
        if (!it->HasNumbers) {
            // The stop is checked before each extra request and thrown as a cancellation, so
            // DownloadArchive ends the same way as for a cancelled transfer.
            if (ShouldStop()) throw THttpCancelled();
            ws_.GetHost().StatusText(
                Format(Tr("DrawsDownload", "Загрузка тиража %d...").c_str(), it->Number));
            const std::string page =
                client_.HttpGetText(DrawPageUrl(client_.Settings().DrawsSite, it->Number), true);
            it->HasNumbers = ParseDrawPage(page, it->Nums);
            if (!it->HasNumbers) {
                it = draws.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// Nothing malformed reaches the archive: numbers outside 1..45, repeated or missing, and a
// draw number the archive (or this page) already has, are refused and counted.
std::vector<TDrawData> TDrawsDownload::AcceptedDraws(const std::vector<TPageDraw>& page) {
    // Seeded with the archive's numbers; a failed insert also catches a number repeated within the
    // page. The numbers are checked first, so a block with bad numbers counts as bad even when its
    // draw number is already held.
    std::unordered_set<std::int32_t> held;
    for (const TDrawData& d : ws_.Draws()) held.insert(d.Number);
    std::vector<TDrawData> accepted;
    for (const TPageDraw& p : page) {
        if (!ValidLotteryValues(p.Nums.data(), LOTTO_COUNT)) {
            ++badNumbers_;
            continue;
        }
        if (p.Number <= 0 || !held.insert(p.Number).second) {
            ++heldAlready_;
            continue;
        }
        TDrawData draw;
        draw.Number = p.Number;
        for (int i = 0; i < LOTTO_COUNT; ++i) draw.Nums[i] = static_cast<std::uint8_t>(p.Nums[i]);
        draw.SetRawDate(p.Date);
        accepted.push_back(draw);
    }
    return accepted;
}

bool TDrawsDownload::AskRetry(const std::string& failure, int& retries) {
    // Example: with RetryLimit 2, the first two failures ask and the third gives up; with 0, every
    // failure asks.
    if (RetryLimit > 0 && retries >= RetryLimit) return false;
    ++retries;
    return ws_.GetHost().AskYesNo(
        Format(Tr("DrawsDownload",
                  "Ошибка загрузки архива тиражей с сайта: \"%s\"\n\nПовторить попытку?")
                   .c_str(),
               failure.c_str()),
        "Ошибка", true);
}

void TDrawsDownload::SaveProxyWhenChanged() {
    // The proxy settings are only saved while they are marked as unsaved.
    if (!ws_.Proxy().Saved) ws_.SaveProxySettings(false);
}

void TDrawsDownload::ReportRefusals() {
    if (badNumbers_ + heldAlready_ == 0) return;
    ws_.GetHost().Remark(Format(
        Tr("DrawsDownload",
           "Отклонено тиражей с сайта: %zu (числа вне 1..45, повторяющиеся или не все шесть: %zu; "
           "номер тиража уже есть в архиве: %zu)")
            .c_str(),
        badNumbers_ + heldAlready_, badNumbers_, heldAlready_));
}

} // namespace pelko

namespace pelko {

TDownloadResult DrawsDownload(Workspace& ws, const TDownloadRequest& request) {
    TDownloadResult result;
    // A copy, so the site override is not written back into the workspace.
    TOnlineSettings settings = ws.Online();
    if (!request.Site.empty()) settings.DrawsSite = request.Site;
    if (settings.DrawsSite.empty()) {
        ws.GetHost().ErrorBox(NoDrawsSiteText());
        result.NoSite = true;
        return result;
    }
    TProxy overridden = request.Proxy ? *request.Proxy : TProxy{};
    TProxyClient client(request.Proxy ? overridden : ws.Proxy(), settings);
    if (request.Transport) client.Transport = request.Transport;
    client.WaitText = request.WaitText;
    client.ShowError = [&ws](const std::string& text) { ws.GetHost().ErrorBox(text); };
    {
        const std::string wait = Tr("ProxyClient", DOWNLOAD_WAIT_TEXT);
        TBusyScope busy(ws.Busy(), ws.GetHost(), wait);
        if (request.WaitText) request.WaitText(wait);
        TDrawsDownload download(ws, client);
        download.StopRequested = request.Stop;
        download.RetryLimit = request.RetryLimit;
        result = download.DownloadArchive();
    }
    // Stakes on the new draws are settled at once (also after a failure: the chunks saved
    // before it count).
    if (ws.StakesStarted() || ws.StartStakes()) {
        ws.Stakes().CheckStakesAndSave();
        ws.Stakes().RefreshStakesGrid(false);
    }
    return result;
}

} // namespace pelko
