#pragma once
// A reply body made of pieces, sent one after the other without being joined: a list reply
// of many megabytes is mostly text the catalogue keeps anyway, so it is pointed at rather
// than copied.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::service {

class TBodyParts {
  public:
    TBodyParts() = default;
    // A body of one text (most replies are small).
    TBodyParts(std::string text) { AddOwned(std::move(text)); }

    // Keeps the owner of viewed pieces alive as long as the body.
    void Keep(std::shared_ptr<const void> owner) { keep_.push_back(std::move(owner)); }
    // Bytes that live elsewhere (in something kept, or forever).
    void AddView(std::string_view piece) {
        if (piece.empty()) return;
        parts_.push_back(piece);
        size_ += piece.size();
    }
    void AddOwned(std::string piece) {
        if (piece.empty()) return;
        owned_.push_back(std::move(piece)); // a deque never moves its elements on push_back
        AddView(owned_.back());
    }

    std::size_t Size() const { return size_; }
    const std::vector<std::string_view>& Parts() const { return parts_; }
    std::string Join() const {
        std::string all;
        all.reserve(size_);
        for (const std::string_view part : parts_)
            all += part;
        return all;
    }

  private:
    std::vector<std::shared_ptr<const void>> keep_;
    std::deque<std::string> owned_;
    std::vector<std::string_view> parts_;
    std::size_t size_ = 0;
};

} // namespace pelko::service
