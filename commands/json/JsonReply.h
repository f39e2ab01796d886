// The reading frame of the loggers' JSON settings replies: one reply line becomes a document, members
// are read by key, and absent or odd members read as empty. Readers never change a document.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The reply line as a document; null when the text is not JSON (never throws).
nlohmann::json ParseJsonReply(std::wstring_view reply);
// The text of a member: its string as UTF-16; empty when the member is absent, is not a string, or
// the value is not an object.
std::wstring GetJsonText(const nlohmann::json& object, const char* key);

namespace kx {

// A member object of a reply (group or topic): an absent member, null, or a parent that is not an
// object all read as one shared empty object.
const nlohmann::json& JsonTopic(const nlohmann::json& parent, const char* key);

// Whether every container a reader walks is an object or absent: each path names members separated
// by "/" ("trigger/start/wind"). A reply whose member of that place is a string, number, array or
// boolean does not have the shape, and its group is not read at all.
bool HasJsonShape(const nlohmann::json& group, std::initializer_list<const char*> containers);

// The group member of a reply ("amp_setting" ...) when the reply is an object that holds it as an
// object; null otherwise (not JSON, another JSON value, the member absent or of another type).
const nlohmann::json* FindJsonGroup(const nlohmann::json& reply, const char* member);

}  // namespace kx
