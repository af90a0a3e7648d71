# The built-in templates travel inside the program: each Content/Builtin/<path>.json becomes the
# built-in resource "<path>" ("UI/Canvas"), through a source generated into the build folder and
# compiled into the platform library (Platform/Assets/BuiltinTemplates).
file(GLOB_RECURSE fruitstack_builtin_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(fruitstack_builtin_source ${CMAKE_BINARY_DIR}/generated/BuiltinTemplateSources.cpp)
add_custom_command(
  OUTPUT ${fruitstack_builtin_source}
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR} -DOUT=${fruitstack_builtin_source}
          -P ${CMAKE_CURRENT_LIST_DIR}/EmbedTemplates.cmake
  DEPENDS ${fruitstack_builtin_templates} ${CMAKE_CURRENT_LIST_DIR}/EmbedTemplates.cmake
  COMMENT "Embedding the built-in templates"
  VERBATIM)
target_sources(platform PRIVATE ${fruitstack_builtin_source})
