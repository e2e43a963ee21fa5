#include "service/pageReader.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

#include "engine/encoding.h"

namespace mailora {
namespace {

using Document = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

Document parse(const QByteArray& utf8) {
    return Document(gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(),
                                             static_cast<size_t>(utf8.size())),
                    [](GumboOutput* out) { gumbo_destroy_output(&kGumboDefaultOptions, out); });
}

// Depth-first, document order.
const GumboNode* findElement(const GumboNode* node, GumboTag tag) {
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

QByteArray charsetOf(const QByteArray& contentTypeValue) {
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([^\"';\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentTypeValue));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

// The charset a meta element names, read from the page's ASCII-compatible bytes.
QByteArray metaCharset(const QByteArray& content) {
    const Document doc = parse(content);
    std::vector<const GumboNode*> pending{doc->root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        const GumboElement& e = node->v.element;
        if (e.tag == GUMBO_TAG_META) {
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
        for (unsigned i = e.children.length; i > 0; --i) {
            pending.push_back(static_cast<GumboNode*>(e.children.data[i - 1]));
        }
    }
    return {};
}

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

QString collapsedBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\n\\f\\r]+"));
    QString collapsed = text;
    collapsed.replace(blanks, QStringLiteral(" "));
    return collapsed.trimmed();
}

}  // namespace

QString pageText(const QByteArray& content, const QByteArray& contentType) {
    QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty()) charset = metaCharset(content);
    if (isCodePage949(charset)) return fromCodePage949(content);
    if (charset == "utf-8" || charset == "utf8") return QString::fromUtf8(content);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(content);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(content);
    return utf8.hasError() ? fromCodePage949(content) : asUtf8;
}

QString pageTitle(const QString& page) {
    const Document doc = parse(page.toUtf8());
    const GumboNode* title = findElement(doc->root, GUMBO_TAG_TITLE);
    if (!title) return {};
    QString text;
    const GumboVector& children = title->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode* child = static_cast<GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            text += QString::fromUtf8(child->v.text.text);
        }
    }
    return collapsedBlanks(text);
}

QString pageBodyHtml(const QString& page) {
    const QByteArray source = page.toUtf8();
    const Document doc = parse(source);
    const GumboNode* body = findElement(doc->root, GUMBO_TAG_BODY);
    if (!body) return {};
    const GumboElement& b = body->v.element;
    const GumboElement& html = doc->root->v.element;
    const qsizetype start =
        std::min<qsizetype>(b.start_pos.offset + b.original_tag.length, source.size());
    qsizetype end = source.size();
    if (b.original_end_tag.length > 0) {
        end = b.end_pos.offset;
    } else if (html.original_end_tag.length > 0) {
        end = html.end_pos.offset;
    }
    end = std::clamp(end, start, source.size());
    return QString::fromUtf8(source.mid(start, end - start));
}

}  // namespace mailora
