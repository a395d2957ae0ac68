/*
 * Finds marker-delimited pieces in page text. FindNoCase does the ASCII case-folded search, and
 * Locate turns a start/end pair and the failure mode into the trimmed, unquoted piece plus how far
 * a cut reaches. The extract, cut and block functions are thin layers over these two. The
 * std::string overloads run the string_view ones and then erase the consumed prefix, so both kinds
 * walk a page the same way.
 */
#include "online/page_text.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <stdexcept>

namespace pelko {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Position of the first `what` in text at or after `from`, ASCII case folded; npos if none.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from = 0) {
    // An empty pattern matches at `from` itself, as long as `from` is not past the text's end.
    if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < what.size()) return std::string_view::npos;
    // Bytes outside A–Z compare exactly, so CP1251 or UTF-8 letters match only in the same case.
    for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && LowerAscii(text[i + k]) == LowerAscii(what[k]))
            ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

struct TFound {
    bool Found = false;     // start marker present
    std::string Piece;      // trimmed and unquoted
    std::size_t CutTo = 0;  // how much of the text a cut removes
};

TFound Locate(std::string_view text, std::string_view start, std::string_view end, int mode) {
    TFound found;
    // The start is always searched from the text's beginning; walking through a page depends on
    // the callers shrinking the text between calls.
    const std::size_t at = FindNoCase(text, start);
    if (at == std::string_view::npos) return found;
    const std::size_t begin = at + start.size();
    std::size_t stop = text.size();
    // CutTo defaults to the whole text, so an empty end marker, or EXTRACT_REST with a missing
    // end, lets a cut consume everything.
    found.CutTo = text.size();
    if (!end.empty()) {
        stop = FindNoCase(text, end, begin);
        if (stop == std::string_view::npos) {
            if (mode == EXTRACT_FAIL)
                throw std::runtime_error(MarkerPairNotFoundText(text, start, end));
            // EXTRACT_EMPTY, like any other unrecognised mode, returns with Found false, so
            // CutBetween removes nothing and the piece is empty.
            if (mode != EXTRACT_REST) return found;
            stop = text.size();
        } else {
            // Example: for "a<b>x</b>c" with start "<b>" and end "</b>", begin is 4 and stop is 5,
            // so the piece is "x"; CutTo is 9, which leaves "c".
            found.CutTo = stop + end.size();
        }
    }
    found.Found = true;
    found.Piece = Unquote(TrimText(text.substr(begin, stop - begin)));
    return found;
}

} // namespace

std::string MarkerPairNotFoundText(std::string_view text, std::string_view start,
                                   std::string_view end) {
    // A whole page would not fit any message box: its beginning says enough.
    constexpr std::size_t SHOWN = 4096;
    std::string shown(text.substr(0, SHOWN));
    if (text.size() > SHOWN) {
        // This drops trailing continuation bytes and then their lead byte, so the cut never leaves
        // a partial sequence: for E2 82 cut from a three-byte character, 82 goes first, then E2.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80)
            shown.pop_back(); // not half a character
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0)
            shown.pop_back();
        shown += "...";
    }
    return Format(
        Tr("PageText", "Не удалось найти пару идентификаторов \"%s\" - \"%s\" в тексте\n\n[%s]!")
            .c_str(),
        std::string(start).c_str(), std::string(end).c_str(), shown.c_str());
}

std::string ExtractBetween(std::string_view text, std::string_view start, std::string_view end,
                           int mode) {
    return Locate(text, start, end, mode).Piece;
}

std::string CutBetween(std::string_view& text, std::string_view start, std::string_view end,
                       int mode) {
    TFound found = Locate(text, start, end, mode);
    // Only a found start advances the view; in EXTRACT_FAIL mode the throw leaves the view
    // untouched.
    if (found.Found) text.remove_prefix(found.CutTo);
    return std::move(found.Piece);
}

std::string CutBetween(std::string& text, std::string_view start, std::string_view end,
                       int mode) {
    std::string_view rest = text;
    std::string piece = CutBetween(rest, start, end, mode);
    // rest is always a suffix of text, so the size difference is exactly the number of bytes the
    // view moved past.
    text.erase(0, text.size() - rest.size());
    return piece;
}

std::string NextBlock(std::string_view& text, std::string_view marker) {
    const std::size_t at = FindNoCase(text, marker);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + marker.size();
    // The next marker is looked for from one past the block's start, so a marker that
    // follows the first one directly still belongs to this block.
    std::size_t next = begin + 1 <= text.size() ? FindNoCase(text, marker, begin + 1)
                                                : std::string::npos;
    if (next == std::string::npos) next = text.size();
    std::string block = Unquote(TrimText(text.substr(begin, next - begin)));
    text.remove_prefix(next);
    return block;
}

std::string NextBlock(std::string& text, std::string_view marker) {
    std::string_view rest = text;
    std::string block = NextBlock(rest, marker);
    text.erase(0, text.size() - rest.size());
    return block;
}

std::string ExtractNested(std::string_view text, std::string_view outerStart,
                          std::string_view outerEnd, std::string_view innerStart,
                          std::string_view innerEnd, int mode) {
    // In EXTRACT_EMPTY mode a missing outer pair gives an empty outer text, so the inner lookup
    // also yields empty. In EXTRACT_FAIL mode an inner failure message quotes only the outer
    // piece.
    const std::string outer = ExtractBetween(text, outerStart, outerEnd, mode);
    return ExtractBetween(outer, innerStart, innerEnd, mode);
}

std::string Unquote(std::string_view text) {
    if (text.size() <= 1 || text.front() != '"' || text.back() != '"') return std::string(text);
    std::string inner(text.substr(1, text.size() - 2));
    // From the end backwards: a quote stays only when another quote stands before it.
    for (std::size_t i = inner.size(); i-- > 0;) {
        if (inner[i] == '"' && (i == 0 || inner[i - 1] != '"')) inner.erase(i, 1);
    }
    return inner;
}

} // namespace pelko
