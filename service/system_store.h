#pragma once
// The systems catalogue (lists of combinations covering a set of numbers). Small and rarely
// asked for, so every request goes to the database; refusals throw TRequestError.

#include "catalog_db.h"
#include "online/service_wire.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko::service {

struct TSystemPublish {
    int Id = 0;          // 0: a new entry
    TClientIdentity Who; // Name: the author
    int Nums = 0, Clen = 6, Olap = 0, Csize = 0;
    std::string Title, Descr, Clist, Url;
};

class TSystemStore {
  public:
    explicit TSystemStore(TCatalogDb& db);
    ~TSystemStore();
    TSystemStore(const TSystemStore&) = delete;
    TSystemStore& operator=(const TSystemStore&) = delete;

    // The systems of combinations of `comblen` numbers on at most `maxnums` numbers.
    std::vector<TWireFields> List(int comblen, int maxnums);
    // The combination list, counting a download; nullopt when there is no such entry.
    std::optional<std::string> Clist(int id);
    int Publish(const TSystemPublish& data);
    void Delete(const TClientIdentity& who, int id);

  private:
    struct TStatements;
    void CheckOwner(int id, const TClientIdentity& who);

    TCatalogDb& db_;
    std::unique_ptr<TStatements> sql_;
};

} // namespace pelko::service
