#include "commands/json/JsonReply.h"

#include <string>

#include "platform/Text.h"

using nlohmann::json;

json ParseJsonReply(std::wstring_view reply) {
    // The library reads wide text as UTF-16 (UTF-32 where wchar_t is four bytes), surrogate pairs
    // included; comments are not JSON and are refused.
    json document = json::parse(reply.begin(), reply.end(), nullptr, false, false);
    if (document.is_discarded()) return json();
    return document;
}

std::wstring GetJsonText(const json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return {};
    return kx::Utf8ToWide(found->get_ref<const std::string&>());
}

namespace kx {

const json& JsonTopic(const json& parent, const char* key) {
    static const json kEmpty = json::object();
    if (!parent.is_object()) return kEmpty;
    const auto found = parent.find(key);
    if (found == parent.end() || !found->is_object()) return kEmpty;
    return *found;
}

bool HasJsonShape(const json& group, std::initializer_list<const char*> containers) {
    if (!group.is_object()) return false;
    for (const char* path : containers) {
        const json* node = &group;
        std::string_view rest(path);
        while (!rest.empty()) {
            const size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            const auto found = node->find(name);
            if (found == node->end() || found->is_null()) break;  // absent: read as empty
            if (!found->is_object()) return false;
            node = &*found;
        }
    }
    return true;
}

const json* FindJsonGroup(const json& reply, const char* member) {
    if (!reply.is_object()) return nullptr;
    const auto found = reply.find(member);
    if (found == reply.end() || !found->is_object()) return nullptr;
    return &*found;
}

}  // namespace kx
