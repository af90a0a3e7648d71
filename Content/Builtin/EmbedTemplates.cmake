# cmake -DROOT=<Content/Builtin> -DOUT=<file.cpp> -P EmbedTemplates.cmake
# Writes every ROOT/<path>.json into OUT as {"<path>", R"(<text>)"}, sorted by path.
set(delimiter "template_json")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.json)
list(SORT files)
set(entries "")
foreach(file IN LISTS files)
  file(READ ${ROOT}/${file} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${ROOT}/${file} contains )${delimiter}\" and cannot be embedded")
  endif()
  string(REGEX REPLACE "\\.json$" "" path "${file}")
  string(APPEND entries "    {\"${path}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  set(entries "    {nullptr, nullptr},\n")
endif()
file(WRITE ${OUT}.tmp
"// Generated from Content/Builtin by EmbedTemplates.cmake; edit the JSON files instead.
#include \"Platform/Assets/BuiltinTemplateSources.h\"

namespace Platform {

const BuiltinTemplateSource kBuiltinTemplateSources[] = {
${entries}};
const size_t kBuiltinTemplateSourceCount = ${count};

}  // namespace Platform
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
