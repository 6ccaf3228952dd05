# Writes the registration function of one library (cmake -P, at build time): every BV_REGISTER_* use in
# its sources, after the libraries below it. Rewritten only when its text changes, so an edit that adds
# no registration recompiles nothing.
#   -DNAME=<library> -DSOURCES=<file listing the sources> -DBELOW=<libraries;...> -DOUT=<file.cpp>
file(STRINGS "${SOURCES}" sources)
string(REPLACE "|" ";" BELOW "${BELOW}")
set(calls "")
set(decls "")
foreach(src ${sources})
  file(READ "${src}" text)
  string(REGEX MATCHALL "\n[ \t]*BV_REGISTER_(COMPONENT|ASSET|VALUE_CHECK|STATE_BEHAVIOUR)\\([ \t\r\n]*[A-Za-z_][A-Za-z_0-9]*"
         uses "\n${text}")
  foreach(use ${uses})
    string(REGEX REPLACE "^[ \t\r\n]*BV_REGISTER_([A-Z_]+)\\([ \t\r\n]*([A-Za-z_0-9]+)$" "\\1;\\2" parts "${use}")
    list(GET parts 0 kind)
    list(GET parts 1 type)
    string(TOLOWER "${kind}" kind)
    string(APPEND decls "extern \"C\" void bv_register_${kind}_${type}();\n")
    string(APPEND calls "    bv_register_${kind}_${type}();\n")
  endforeach()
endforeach()
set(below_decls "")
set(below_calls "")
foreach(lib ${BELOW})
  string(APPEND below_decls "extern \"C\" void bv_register_${lib}();\n")
  string(APPEND below_calls "    bv_register_${lib}();\n")
endforeach()
file(WRITE "${OUT}.new" "// Written by cmake/WriteRegistration.cmake from the sources of ${NAME}.
${below_decls}${decls}
extern \"C\" void bv_register_${NAME}();
extern \"C\" void bv_register_${NAME}() {
    static bool done = false;
    if (done) return;
    done = true;
${below_calls}${calls}}
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
