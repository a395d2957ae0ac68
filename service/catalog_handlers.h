#pragma once
// One handler per script of the catalogues ("/scripts/<name>.php"). A handler reads its
// fields strictly, asks the rate limits and the stores, and answers a tagged reply; every
// refusal and every failure becomes an "<error>" row, never an HTTP error.

#include "body_parts.h"
#include "rate_limiter.h"
#include "request_fields.h"
#include "script_store.h"
#include "service_log.h"
#include "system_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelko::service {

struct TRequestContext {
    std::string Address;      // the client's address, for the rate limits
    bool AcceptsGzip = false; // the client takes gzip bodies
};

struct TScriptReply {
    TBodyParts Body;
    bool Gzipped = false;
};

struct TLimits {
    int PublishPerMinute = 30; // publishing, replacing and deleting entries
    int RatePerMinute = 120;   // ratings and hiding
};

class TCatalogHandlers {
  public:
    TCatalogHandlers(TScriptStore& scripts, TSystemStore& systems, TServiceLog& log,
                     const TLimits& limits);

    // nullopt for a script this service does not have.
    std::optional<TScriptReply> Handle(std::string_view script, std::string_view body,
                                       const TRequestContext& context);

  private:
    using THandler = TBodyParts (TCatalogHandlers::*)(const TRequestFields&, const TRequestContext&,
                                                      bool& gzipped);

    TBodyParts GetList(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts GetData(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts SetRate(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts CheckTitle(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts PutScript(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts GetRates(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts SysGetList(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts SysGetData(const TRequestFields& f, const TRequestContext& c, bool& gzipped);
    TBodyParts SysPutData(const TRequestFields& f, const TRequestContext& c, bool& gzipped);

    static THandler Find(std::string_view script);

    TScriptStore& scripts_;
    TSystemStore& systems_;
    TServiceLog& log_;
    TRateLimiter publishLimit_;
    TRateLimiter rateLimit_;
};

} // namespace pelko::service
