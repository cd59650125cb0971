// The program and data folders, the data-root file and one-integer files.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/application.h"
#include "app/directsystem.h"
#include "platform/files/paths.h"
#include "platform/os/system.h"

char DataRoot[256] = "";
char CommandLineCopy[256] = "";

namespace {

char path_buffer[256];
char folder_name[128];

// Path of a file in the data folder, or empty when it would not fit.
std::string DataFile(const char* name) {
  std::string path = std::string(DirectSystem::GetPath(1)) + name;
  return path.size() < 256 ? platform::ResolvePath(path) : std::string();
}

}  // namespace

const char* DirectSystem::GetPath(int32_t flag) {
  std::snprintf(path_buffer, sizeof path_buffer, "%s", os::ModuleFileName(AppInstance).c_str());
  if (char* last = std::strrchr(path_buffer, '\\')) last[1] = '\0';
  if (flag == 0 || DataRoot[0] == '\0') return path_buffer;

  // The program's own folder name goes under the data root.
  folder_name[0] = '\0';
  size_t length = std::strlen(path_buffer);
  for (size_t i = length >= 2 ? length - 1 : 0; i-- > 0;) {
    if (path_buffer[i] == '\\') {
      std::snprintf(folder_name, sizeof folder_name, "%s", path_buffer + i + 1);
      break;
    }
  }
  std::string joined = std::string(DataRoot) + "\\" + folder_name;
  std::snprintf(path_buffer, sizeof path_buffer, "%s", joined.c_str());
  return path_buffer;
}

void DirectSystem::LoadDataRoot(const char* name) {
  std::string path = os::SystemFolder();
  if (path.size() > 3) path += "\\";
  path += name;
  DataRoot[0] = '\0';
  std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "r");
  if (!file) return;
  char line[256] = "";
  if (!std::fgets(line, sizeof line, file)) line[0] = '\0';
  std::fclose(file);
  size_t length = std::strlen(line);
  if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
  if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';  // a line end written as CR LF
  if (length > 0 && line[length - 1] == '\\') line[--length] = '\0';
  std::memcpy(DataRoot, line, length + 1);
}

void DirectSystem::SaveValue(const char* name, int32_t value) {
  std::string path = DataFile(name);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!file) return;
  std::fprintf(file, "%d", value);
  std::fclose(file);
}

int32_t DirectSystem::LoadValue(const char* name) {
  std::string path = DataFile(name);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  if (!file) return 0;
  int value = 0;
  if (std::fscanf(file, "%d", &value) != 1) value = 0;
  std::fclose(file);
  return value;
}

const char* DirectSystem::CommandLine() { return CommandLineCopy; }
