/*
 * Runs a blocking job that returns a string on a std::thread while the calling thread spins a
 * nested QEventLoop, then returns the job's text or rethrows its exception. The two factories wrap
 * the HTTP GET and POST calls in it. A shared outcome carries the result or the error across
 * threads, and the worker ends the loop by posting a queued quit.
 */
#include "ui/online/threaded_transport.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <memory>
#include <thread>

namespace pelko {
namespace {

struct TOutcome {
    std::string Text;
    std::exception_ptr Error;
};

} // namespace

std::string RunOffThread(const std::function<std::string()>& work) {
    auto outcome = std::make_shared<TOutcome>();
    QEventLoop loop;
    // The worker only posts the quit; the loop lives until the worker has been joined.
    std::thread worker([outcome, work, &loop] {
        try {
            outcome->Text = work();
        } catch (...) {
            outcome->Error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // The exception is rethrown only after the join, so the worker has finished writing the
    // outcome.
    if (outcome->Error) std::rethrow_exception(outcome->Error);
    return std::move(outcome->Text);
}

TProxyClient::TTransport ThreadedTransport() {
    return [](const std::string& url, bool decodeUtf8, const THttpOptions& options) {
        return RunOffThread([&] { return HttpGetText(url, decodeUtf8, options); });
    };
}

TScriptCatalog::TPost ThreadedPost() {
    return [](const std::string& url, const std::string& body, const THttpOptions& options) {
        return RunOffThread([&] { return HttpRequest(url, options, &body); });
    };
}

} // namespace pelko
