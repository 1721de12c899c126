/*
 * Converts text between UTF-8 and UTF-16 with the Windows calls, and on top of that prepares file
 * names and error messages. Each conversion runs twice, first for the length, then to fill a
 * string of that size. SystemPath widens a name and rewrites it only when its full path is long;
 * SystemErrorText picks its words by code and asks the system for the rest. No state is kept
 * between calls.
 */
#include <windows.h>

#include <cstring>

#include "platform/machine/wide_text.h"

std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring SystemPath(std::string_view utf8) {
  std::wstring name = WideText(utf8);
  // A folder's own limit is 12 less, room for a file's 8.3 name in it.
  constexpr std::size_t Limit = MAX_PATH - 12;
  // A name already behind one of these prefixes must not get a second one.
  if (name.starts_with(L"\\\\?\\") || name.starts_with(L"\\\\.\\")) return name;
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // The call returns the length without the NUL when the path fits, but the size needed with it
  // when not: a path of 300 characters gives 301 first, then 300 in the larger buffer.
  if (length >= full.size()) {
    full.resize(length);
    length = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) return name;
  full.resize(length);
  // A device (CON, NUL) is named \\.\CON in full, and stays as given.
  if (full.size() < Limit || full.starts_with(L"\\\\.\\")) return name;
  // A share \\HOST\DIR becomes \\?\UNC\HOST\DIR, its two leading backslashes replaced by the
  // prefix.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string SystemErrorText(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
      return std::strerror(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::strerror(EEXIST);
    case ERROR_WRITE_PROTECT:
      return std::strerror(EROFS);
  }
  wchar_t* text = nullptr;
  // Without IGNORE_INSERTS a mark such as %1 in a message would call for arguments that are not
  // given.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' '))
    message.pop_back();
  if (message.empty()) return "system error " + std::to_string(error);
  return Utf8Text(message);
}
