#pragma once
// Transfers on a worker thread: the user-interface thread waits in a nested event loop, so
// the window repaints (and the download's "Стоп" button works) however slowly the server
// answers. Failures and the stop come back as the exceptions of a direct call.

#include "online/proxy_client.h"
#include "online/script_catalog.h"

#include <functional>
#include <string>

namespace pelko {

// Runs `work` on a worker thread while this thread runs its events; its result or its
// exception.
std::string RunOffThread(const std::function<std::string()>& work);

// The draw download's GETs.
TProxyClient::TTransport ThreadedTransport();
// The catalogue's form POSTs.
TScriptCatalog::TPost ThreadedPost();

} // namespace pelko
