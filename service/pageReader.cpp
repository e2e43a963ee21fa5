/*
 * Decodes the bytes of a returned page and takes its title and body source out of it, or says why
 * it cannot be read. pageText chooses the charset, trying metaCharset when the content type names
 * none. readPage encodes the text as UTF-8 and builds a ParsedPage, which checks size and nesting
 * before Gumbo parses inside a ParseArena. titleOf and bodyOf then read the tree, and they need a
 * ParsedPage whose root is not null.
 */
#include "service/pageReader.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "base/encoding.h"
#include "service/shownText.h"

namespace mailora {
namespace {

// The budget is 268,435,456 bytes and includes the Block header in front of each allocation.
constexpr std::size_t parseMemoryBudget = 256 * 1024 * 1024;

// Gumbo's memory, counted and tracked, so that a page whose tree would take more than the
// budget (misnested formatting elements are cloned for every paragraph) is abandoned mid-parse
// and everything it took is given back.
class ParseArena {
  public:
    ParseArena() {
        options_ = kGumboDefaultOptions;
        options_.allocator = &ParseArena::allocate;
        options_.deallocator = &ParseArena::deallocate;
        // Gumbo hands userdata back to allocate and deallocate, which is how these static
        // functions find their arena.
        options_.userdata = this;
        options_.max_errors = 0;  // each parse error keeps a copy of the open-element stack
    }
    // options_.userdata points at this object and blocks_ owns raw memory, so a copy would report
    // to the wrong arena and free the same blocks twice.
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena() {
        // Gumbo's own clean-up comes first, since it walks the tree and returns blocks through
        // deallocate; releaseAll then frees what is left. After an abandoned parse output_ is
        // null, so no half-built tree is walked.
        if (output_) gumbo_destroy_output(&options_, output_);
        releaseAll();
    }

    // The parsed document, or null when the parse ran out of its budget.
    const GumboOutput* parse(const QByteArray& utf8) {
        output_ = run(utf8.constData(), static_cast<size_t>(utf8.size()));
        return output_;
    }

  private:
    // The alignment makes the header's size a multiple of the strictest basic alignment, so the
    // memory right after it suits any ordinary type. next leads to the older block, previous to
    // the newer one.
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
        std::size_t size;
    };

    // Nothing here has a destructor: an allocation beyond the budget jumps back to the setjmp.
    GumboOutput* run(const char* data, size_t size) {
        // setjmp returns 0 at first and 1 after a longjmp. The jump is valid only while this
        // function is still running, so the parse has to be started from here and not from the
        // caller.
        if (setjmp(exceeded_) != 0) {
            // The jump skips Gumbo's own clean-up, so the block list is the only record of what
            // the unfinished parse took.
            releaseAll();
            return nullptr;
        }
        return gumbo_parse_with_options(&options_, data, size);
    }

    static void* allocate(void* userdata, size_t size) {
        auto* arena = static_cast<ParseArena*>(userdata);
        Block* block = sizeof(Block) + size <= arena->left_
                           ? static_cast<Block*>(std::malloc(sizeof(Block) + size))
                           : nullptr;
        // A failed malloc ends the parse in the same way as a spent budget, so the parser never
        // receives a null pointer.
        if (!block) std::longjmp(arena->exceeded_, 1);
        arena->left_ -= sizeof(Block) + size;
        *block = {nullptr, arena->blocks_, size};
        if (arena->blocks_) arena->blocks_->previous = block;
        arena->blocks_ = block;
        // The caller gets the memory behind the header; deallocate steps back by one Block to find
        // the header again.
        return block + 1;
    }

    static void deallocate(void* userdata, void* pointer) {
        if (!pointer) return;
        auto* arena = static_cast<ParseArena*>(userdata);
        // Unlinking needs no search: the block's neighbours are joined, or blocks_ moves on when
        // the block was the newest.
        Block* block = static_cast<Block*>(pointer) - 1;
        (block->previous ? block->previous->next : arena->blocks_) = block->next;
        if (block->next) block->next->previous = block->previous;
        // Freed bytes go back to the budget, so it limits the memory held at one time and not the
        // sum of all allocations.
        arena->left_ += sizeof(Block) + block->size;
        std::free(block);
    }

    void releaseAll() {
        while (blocks_) {
            Block* next = blocks_->next;
            std::free(blocks_);
            blocks_ = next;
        }
        left_ = parseMemoryBudget;
    }

    GumboOptions options_;
    std::jmp_buf exceeded_;
    Block* blocks_ = nullptr;
    std::size_t left_ = parseMemoryBudget;
    GumboOutput* output_ = nullptr;
};

// Tags that open no element, and elements whose content is text up to their own end tag.
bool isVoidTag(const QByteArray& name) {
    static const char* const names[] = {"area",     "base",    "br",     "col",     "embed",
                                        "hr",       "img",     "input",  "keygen",  "link",
                                        "meta",     "param",   "source", "track",   "wbr",
                                        "basefont", "bgsound", "frame",  "command", "image"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

bool isRawTextTag(const QByteArray& name) {
    static const char* const names[] = {"script", "style",  "textarea", "title",
                                        "xmp",    "iframe", "noembed",  "noframes"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

// Whether the page's elements nest deeper than the limit, judged from its tags alone: a start
// tag opens an element, an end tag closes up to the nearest open element of its name. The
// elements a parser closes by itself stay open here, so the depth is never underestimated.
bool nestsDeeperThan(const QByteArray& page, int limit) {
    std::vector<QByteArray> open;
    // Reads letters and digits only and lowers the case, so "DIV" and "div" match, and "my-tag" is
    // taken as "my" in its start and end tags alike.
    const auto nameAt = [&](qsizetype at) {
        qsizetype end = at;
        while (end < page.size() && std::isalnum(static_cast<unsigned char>(page[end]))) ++end;
        return page.mid(at, end - at).toLower();
    };
    // Finds the ">" that closes a tag, passing over any inside quotes: in <a title="x>y"> it is
    // the second one. An unclosed tag gives the page's size, which ends the scan.
    const auto tagEnd = [&](qsizetype at) {
        char quote = 0;
        for (; at < page.size(); ++at) {
            const char c = page[at];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return at;
            }
        }
        return page.size();
    };
    qsizetype at = 0;
    while ((at = page.indexOf('<', at)) >= 0 && at + 1 < page.size()) {
        const char next = page[at + 1];
        if (page.mid(at, 4) == "<!--") {
            const qsizetype end = page.indexOf("-->", at + 4);
            // A comment without an end swallows the rest of the page.
            at = end < 0 ? page.size() : end + 3;
        } else if (next == '/' && at + 2 < page.size() &&
                   std::isalpha(static_cast<unsigned char>(page[at + 2]))) {
            const QByteArray name = nameAt(at + 2);
            const auto match = std::find(open.rbegin(), open.rend(), name);
            // base() of a reverse iterator points one past its element, so std::prev gives the
            // matched element itself. It goes together with everything opened inside it: after
            // <div><p>, a </div> closes both. An end tag without an open partner changes nothing.
            if (match != open.rend()) open.erase(std::prev(match.base()), open.end());
            at = tagEnd(at);
        } else if (std::isalpha(static_cast<unsigned char>(next))) {
            const QByteArray name = nameAt(at + 1);
            at = tagEnd(at);
            if (isRawTextTag(name)) {
                const qsizetype end = page.indexOf("</" + name, at);
                at = end < 0 ? page.size() : end;
            } else if (!isVoidTag(name)) {
                open.push_back(name);
                // With a limit of 2, <div><ul><li> returns true at the third tag, without reading
                // the rest of the page.
                if (static_cast<int>(open.size()) > limit) return true;
            }
        } else if (next == '!' || next == '?') {
            at = tagEnd(at);
        } else {
            // A "<" that starts no tag, as in "a < b", must be stepped over, or indexOf would find
            // the same one again without end.
            ++at;
        }
    }
    return false;
}

// The parse of a page within the bounds the client reads pages in, or why there is none.
class ParsedPage {
  public:
    // The cheap checks run first, so a page that is too large or too deep never reaches the
    // parser. A page of exactly maxPageBytes still passes. The shift by 20 turns bytes into the
    // megabytes named in the message.
    explicit ParsedPage(const QByteArray& utf8) {
        if (utf8.size() > maxPageBytes) {
            problem_ = QStringLiteral("the page is larger than %1 MB").arg(maxPageBytes >> 20);
        } else if (nestsDeeperThan(utf8, maxPageDepth)) {
            problem_ =
                QStringLiteral("the page nests elements more than %1 deep").arg(maxPageDepth);
        } else if (!(output_ = arena_.parse(utf8))) {
            problem_ = QStringLiteral("the page needs more than %1 MB to read")
                           .arg(parseMemoryBudget >> 20);
        }
    }

    // Null exactly when problem() holds a reason. Callers test it before they search, because
    // findElement reads the node it is given.
    const GumboNode* root() const { return output_ ? output_->root : nullptr; }
    const QString& problem() const { return problem_; }

  private:
    // Owns the tree that output_ points into, so nodes are valid only as long as this ParsedPage
    // lives.
    ParseArena arena_;
    const GumboOutput* output_ = nullptr;
    QString problem_;
};

// Depth-first, document order.
const GumboNode* findElement(const GumboNode* node, GumboTag tag) {
    // Only an element node may be read through v.element; text and comment nodes use another
    // member of the union. The search calls itself once per nesting level, so it belongs on a page
    // whose depth has been checked.
    if (node->type != GUMBO_NODE_ELEMENT) return nullptr;
    if (node->v.element.tag == tag) return node;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        if (const GumboNode* found = findElement(static_cast<GumboNode*>(children.data[i]), tag)) {
            return found;
        }
    }
    return nullptr;
}

// A value such as text/html; charset="EUC-KR" gives euc-kr; a value without a charset gives an
// empty array.
QByteArray charsetOf(const QByteArray& contentTypeValue) {
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([^\"';\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentTypeValue));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

// The charset a meta element names, read from the page's ASCII-compatible bytes.
QByteArray metaCharset(const QByteArray& content) {
    const ParsedPage doc(content);
    if (!doc.root()) return {};
    std::vector<const GumboNode*> pending{doc.root()};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        const GumboElement& e = node->v.element;
        if (e.tag == GUMBO_TAG_META) {
            // The first charset attribute met ends the search, even if its value is empty. An
            // http-equiv element without a usable charset lets the search go on.
            if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "charset")) {
                return QByteArray(a->value).trimmed().toLower();
            }
            const GumboAttribute* equiv = gumbo_get_attribute(&e.attributes, "http-equiv");
            const GumboAttribute* value = gumbo_get_attribute(&e.attributes, "content");
            if (equiv && value && qstricmp(equiv->value, "content-type") == 0) {
                const QByteArray named = charsetOf(value->value);
                if (!named.isEmpty()) return named;
            }
        }
        // Children are pushed last to first, so they are popped in document order and the first
        // meta element that names a charset wins.
        for (unsigned i = e.children.length; i > 0; --i) {
            pending.push_back(static_cast<GumboNode*>(e.children.data[i - 1]));
        }
    }
    return {};
}

// The names are compared in lower case, which charsetOf and metaCharset already deliver.
bool isCodePage949(const QByteArray& charset) {
    static const char* const names[] = {
        "euc-kr",         "cp949",     "windows-949", "x-windows-949",
        "ks_c_5601-1987", "ks_c_5601", "ksc5601",     "uhc"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return charset == name; });
}

QString fromCodePage949(const QByteArray& content) {
    return QString::fromStdU16String(
        cp949ToUtf16(std::string_view(content.constData(), content.size())));
}

// Line breaks and tabs inside a title count as blanks: "a", a line break, two spaces and "b" give
// "a b".
QString collapsedBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\n\\f\\r]+"));
    QString collapsed = text;
    collapsed.replace(blanks, QStringLiteral(" "));
    return collapsed.trimmed();
}

// The first title element's text, as a browser reports it.
QString titleOf(const ParsedPage& doc) {
    const GumboNode* title = findElement(doc.root(), GUMBO_TAG_TITLE);
    if (!title) return {};
    QString text;
    const GumboVector& children = title->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode* child = static_cast<GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            text += QString::fromUtf8(child->v.text.text);
        }
    }
    return withoutControls(collapsedBlanks(text));
}

// The source between the body's tags, or from where the body begins to the page's end.
QString bodyOf(const ParsedPage& doc, const QByteArray& source) {
    const GumboNode* body = findElement(doc.root(), GUMBO_TAG_BODY);
    if (!body) return {};
    const GumboElement& b = body->v.element;
    const GumboElement& html = doc.root()->v.element;
    // In <html><body>hi</body></html> the body tag starts at byte 6 and is 6 long, so the text
    // starts at 12 and ends at 14, where the end tag begins. A body without a tag of its own has
    // length 0 and starts at its recorded position.
    const qsizetype start =
        std::min<qsizetype>(b.start_pos.offset + b.original_tag.length, source.size());
    qsizetype end = source.size();
    if (b.original_end_tag.length > 0) {
        end = b.end_pos.offset;
    } else if (html.original_end_tag.length > 0) {
        end = html.end_pos.offset;
    }
    // start was already held to the source's size, as std::clamp needs its lower bound not above
    // its upper one. An end before start gives an empty body.
    end = std::clamp(end, start, source.size());
    // The offsets count UTF-8 bytes, so the bytes are cut first and decoded afterwards; cutting
    // the decoded text would miss the place after any Korean character.
    return withoutControls(QString::fromUtf8(source.mid(start, end - start)), true);
}

}  // namespace

// The charset in contentType wins over one named in the page. A name that the decoder does not
// know is treated like no name at all, and the bytes themselves then decide.
QString pageText(const QByteArray& content, const QByteArray& contentType) {
    QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty()) charset = metaCharset(content);
    if (isCodePage949(charset)) return fromCodePage949(content);
    if (charset == "utf-8" || charset == "utf8") return QString::fromUtf8(content);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(content);
    }
    // Stateless makes a character cut off at the page's end count as an error instead of being
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result is converted to QString, so this must stay a QString for
    // hasError to be meaningful below. The bytes B0 A1, 가 in code page 949, are not valid UTF-8
    // and lead to the second decoding.
    const QString asUtf8 = utf8.decode(content);
    return utf8.hasError() ? fromCodePage949(content) : asUtf8;
}

PageParts readPage(const QString& page) {
    // source must outlive doc, since the tree's original tags point into these bytes and bodyOf
    // cuts from the same ones.
    const QByteArray source = page.toUtf8();
    const ParsedPage doc(source);
    if (!doc.root()) return {.problem = doc.problem()};
    return {.title = titleOf(doc), .bodyHtml = bodyOf(doc, source)};
}

// Empty when the page could be read. This function and the two below each parse the whole page
// again, so a caller that needs several parts does better with one readPage.
QString pageReadProblem(const QString& page) {
    return readPage(page).problem;
}

QString pageTitle(const QString& page) {
    return readPage(page).title;
}

QString pageBodyHtml(const QString& page) {
    return readPage(page).bodyHtml;
}

}  // namespace mailora
