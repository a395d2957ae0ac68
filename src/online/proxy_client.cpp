/*
 * Chooses the proxy for each download from the shared TProxy record and runs the download through
 * the replaceable Transport. SelectProxy fills current_ according to the mode: manual uses the
 * stored server, and automatic uses it or else the head of a list fetched from the proxy-list
 * service. RequestOptions hands current_, the CA file, the time-outs, Stop and the client's cookie
 * jar to each request. DropFailedProxy discards the list's head so that the next SelectProxy takes
 * the following entry. Failures go to ShowError and give false, while THttpCancelled is rethrown.
 */
#include "online/proxy_client.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "online/proxy_list.h"

#include <stdexcept>

namespace pelko {
namespace {

constexpr long CONNECT_TIMEOUT_MS = 5000;
constexpr long READ_TIMEOUT_MS = 10000;

// Any mode other than the two named ones, including an unknown value, is treated as proxy off.
bool ActsAsOff(std::uint8_t mode) {
    return mode != PROXY_MODE_AUTO && mode != PROXY_MODE_MANUAL;
}

// What the automatic search asks the list service for.
TProxyListQuery SearchQuery(const std::string& url) {
    TProxyListQuery query;
    // The conditional binds more loosely than `|`, so an https target asks for HTTPS proxies only,
    // while a plain one accepts either kind.
    query.Protocols = IsHttps(url) ? LIST_HTTPS : LIST_HTTP | LIST_HTTPS;
    query.Anonymity = 0;
    query.Wanted = 30;
    query.MaxResponseTime = 10;
    query.MinUptime = 75;
    query.Port = 0;
    query.Countries.clear();
    return query;
}

// "host:port" -> the listed proxy as plain HTTP without credentials.
void TakeListedProxy(const std::string& entry, TProxy& proxy) {
    const std::size_t colon = entry.find(':');
    int port = 0;
    // The split is at the first colon, and the throw comes before any field of the proxy is
    // written, so a bad entry leaves the proxy unchanged.
    if (colon == std::string::npos || !TryStrToInt(std::string_view(entry).substr(colon + 1), port))
        throw std::runtime_error(
            Format(Tr("ProxyClient", "Неверная запись списка proxy-серверов: \"%s\"").c_str(),
                   entry.c_str()));
    // Listed entries carry no credentials or type, so values left from an earlier setup are
    // cleared, and Saved is reset as well.
    proxy.Server = std::string(TrimText(std::string_view(entry).substr(0, colon)));
    proxy.Port = port;
    proxy.Username.clear();
    proxy.Password.clear();
    proxy.Type = PROXY_HTTP;
    proxy.Saved = false;
}

} // namespace

TProxyClient::TProxyClient(TProxy& proxy, TOnlineSettings settings)
    : Transport([](const std::string& url, bool decodeUtf8, const THttpOptions& options) {
          return pelko::HttpGetText(url, decodeUtf8, options);
      }),
      proxy_(proxy), settings_(std::move(settings)) {}

bool TProxyClient::SelectProxy(const std::string& url) {
    bool usable = true;
    // current_ is reset first, so proxy off, an unknown mode, or a failed automatic pick all send
    // the request without a proxy.
    current_ = TProxyParams{};
    if (proxy_.Mode == PROXY_MODE_AUTO) {
        // A server kept from an earlier pick is reused; the list is consulted only when no server
        // is set.
        usable = !proxy_.Server.empty() || PickListedProxy(url);
        if (usable) current_ = proxy_.Params();
    } else if (proxy_.Mode == PROXY_MODE_MANUAL) {
        current_ = proxy_.Params();
    }
    // The wait text is built after the pick, so it shows the server that was just chosen.
    ShowWait(WaitTextNow());
    return usable;
}

bool TProxyClient::PickListedProxy(const std::string& url) {
    try {
        // An existing list is reused without asking the service again; only an empty one triggers
        // FindProxies.
        if (proxy_.List.empty() && !FindProxies(url)) return false;
        TakeListedProxy(proxy_.List.front(), proxy_);
        return true;
    } catch (const THttpCancelled&) {
        throw;
    } catch (const std::exception& e) {
        ShowFailure(Tr("ProxyClient", "Ошибка автоматического выбора proxy сервера!"), e.what());
        return false;
    }
}

bool TProxyClient::FindProxies(const std::string& url) {
    ShowWait(Tr("ProxyClient", DOWNLOAD_WAIT_TEXT) + "\n\n" +
             Tr("ProxyClient", "Поиск proxy-серверов"));
    try {
        const std::string& service = settings_.ProxyListService;
        if (service.empty()) throw std::runtime_error(NoProxyListServiceText());
        // HasList is set before the fetch, so it stays true even when the fetch fails.
        proxy_.HasList = true;
        const THttpOptions options = ListPageOptions();
        // The list pages go through Transport without a proxy and without UTF-8 decoding;
        // FetchProxyList receives only this page fetcher.
        FetchProxyList(proxy_.List, SearchQuery(url), service,
                       [&](const std::string& page) { return Transport(page, false, options); });
        if (proxy_.List.empty())
            throw std::runtime_error(
                Tr("ProxyClient", "Не найдено ни одного proxy-сервера с заданными параметрами"));
        return true;
    } catch (const THttpCancelled&) {
        throw; // the person stopped the download: no error box
    } catch (const std::exception& e) {
        ShowFailure(Tr("ProxyClient", "Ошибка получения списка proxy-серверов!"), e.what());
        return false;
    }
}

bool TProxyClient::DropFailedProxy() {
    // Example: with the list {"a:1","b:2"}, the call leaves {"b:2"} and returns true; the next
    // SelectProxy finds Server empty and takes "b:2". A manual proxy is never cleared here.
    if (proxy_.Mode != PROXY_MODE_AUTO) return false;
    proxy_.Server.clear();
    proxy_.Port = 0;
    proxy_.Username.clear();
    proxy_.Password.clear();
    proxy_.Saved = false;
    if (!proxy_.List.empty()) proxy_.List.erase(proxy_.List.begin());
    return !proxy_.List.empty();
}

std::string TProxyClient::HttpGetText(const std::string& url, bool decodeUtf8) {
    // An unusable automatic pick returns the empty text without any request; the failure has
    // already been shown.
    if (!SelectProxy(url)) return {};
    return Transport(url, decodeUtf8, RequestOptions());
}

void TProxyClient::ReleaseList() {
    proxy_.List.clear();
    proxy_.List.shrink_to_fit();
    proxy_.HasList = false;
}

THttpOptions TProxyClient::RequestOptions() {
    THttpOptions options;
    options.Proxy = current_;
    options.CaFile = settings_.CaFile;
    options.ConnectTimeoutMs = CONNECT_TIMEOUT_MS;
    options.ReadTimeoutMs = READ_TIMEOUT_MS;
    options.Stop = Stop;
    // Every request of this client shares cookies_, so cookies set by one page are sent with later
    // ones.
    options.Cookies = &cookies_;
    return options;
}

// The list service is asked directly, like any stand-alone request.
THttpOptions TProxyClient::ListPageOptions() const {
    THttpOptions options;
    options.AllowHttps = IsHttps(settings_.ProxyListService);
    options.CaFile = settings_.CaFile;
    options.ConnectTimeoutMs = CONNECT_TIMEOUT_MS;
    options.ReadTimeoutMs = READ_TIMEOUT_MS;
    options.Stop = Stop;
    return options;
}

std::string TProxyClient::WaitTextNow() const {
    const std::string wait = Tr("ProxyClient", DOWNLOAD_WAIT_TEXT);
    // Without an active proxy the plain wait message is shown; otherwise the attempt number and
    // the server are added.
    if (ActsAsOff(proxy_.Mode) || proxy_.Server.empty()) return wait;
    return wait + "\n\n" +
           Format(Tr("ProxyClient", "Попытка %d, proxy %s : %d").c_str(), Attempt,
                  proxy_.Server.c_str(), int(proxy_.Port));
}

void TProxyClient::ShowWait(const std::string& text) const {
    if (WaitText) WaitText(text);
}

void TProxyClient::ShowFailure(const std::string& heading, const std::string& reason) const {
    if (ShowError) ShowError(heading + "\n\n" + reason);
}

} // namespace pelko
