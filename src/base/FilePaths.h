#pragma once
// File names: the running executable's, and a name with another extension.
#include <string>
#include <string_view>

// The absolute path of the running executable; empty when the system does not tell it.
std::string ExecutablePath();

// FileName with the extension of its name (from the last "." after the last "/" on) replaced
// by Ext, which carries its dot; a name without an extension gets Ext appended. A name that
// starts with its only dot (".nc") is all extension.
std::string ChangeFileExt(std::string_view FileName, std::string_view Ext);
