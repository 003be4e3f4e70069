# A page's script with the modules it imports put in, for a page that is
# one file: a browser opened on a file loads no module from beside it.
#
#   inline_scripts(SCRIPT FOLDERS OUT FILES)
#
# SCRIPT is a module's text; every `import { a, b as c } from './X.js';` in
# it, and in the modules it imports, is taken from the first of FOLDERS
# that holds X.js (the importing file's own folder first). Each module
# goes in once, before the first that imports it, as a function's body
# (its top-level names stay its own) whose value is its exports; an import
# becomes `const { a, b: c } = <that value>;`. OUT is the script so made;
# FILES the modules' paths, in the order they went in (what a served
# folder holds beside its page). Imports form no circle, export only
# declarations (`export function`, `export const`, `export class`) and
# stand one to a line; anything else is refused with the reason, as is a
# module that a page's script could not hold (</script) or that names a
# page's placeholder (@TITLE@, @BOARD@).
cmake_minimum_required(VERSION 3.25)

function(inline_scripts script folders out files)
  set_property(GLOBAL PROPERTY inline_scripts_done "")
  set_property(GLOBAL PROPERTY inline_scripts_text "")
  set_property(GLOBAL PROPERTY inline_scripts_going "")
  _inline_imports("${script}" "the page's script" "${folders}" body)
  get_property(modules GLOBAL PROPERTY inline_scripts_text)
  get_property(done GLOBAL PROPERTY inline_scripts_done)
  set(${out} "${modules}${body}" PARENT_SCOPE)
  set(${files} "${done}" PARENT_SCOPE)
endfunction()

# The JavaScript name of the value a module's file is inlined as.
function(_inline_name file out)
  get_filename_component(name "${file}" NAME_WE)
  string(MAKE_C_IDENTIFIER "${name}" name)
  set(${out} "inlined_${name}_js" PARENT_SCOPE)
endfunction()

# TEXT (from WHERE) with each import line replaced by its bindings, every
# module it names inlined first.
function(_inline_imports text where folders out)
  set(rest "\n${text}")
  set(done_text "")
  while(TRUE)
    string(REGEX MATCH "\nimport[ \t{][^\n]*" line "${rest}")
    if(line STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${line}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(STRIP "${line}" statement)
    if(NOT statement MATCHES "^import \\{ *([A-Za-z0-9_$, ]+) *\\} from '\\./([A-Za-z0-9_.-]+\\.js)';$")
      message(FATAL_ERROR "${where}: an import this page's bundler does not take (one a line, "
                          "import { NAMES } from './FILE.js';): ${statement}")
    endif()
    set(names "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(file "")
    foreach(folder ${folders})
      if(EXISTS "${folder}/${name}")
        set(file "${folder}/${name}")
        break()
      endif()
    endforeach()
    if(file STREQUAL "")
      message(FATAL_ERROR "${where} imports ./${name}, which none of ${folders} holds")
    endif()
    file(REAL_PATH "${file}" file)
    _inline_module("${file}" "${where}" "${folders}")
    _inline_name("${file}" value)
    string(REGEX REPLACE " as " ": " names "${names}")
    string(STRIP "${names}" names)
    string(APPEND done_text "${before}\nconst { ${names} } = ${value};")
  endwhile()
  string(APPEND done_text "${rest}")
  string(SUBSTRING "${done_text}" 1 -1 done_text)
  set(${out} "${done_text}" PARENT_SCOPE)
endfunction()

function(_inline_module file where folders)
  get_property(done GLOBAL PROPERTY inline_scripts_done)
  if(file IN_LIST done)
    return()
  endif()
  get_property(going GLOBAL PROPERTY inline_scripts_going)
  if(file IN_LIST going)
    message(FATAL_ERROR "${where} imports ${file}, which imports it again: the page's modules must form no circle")
  endif()
  set_property(GLOBAL APPEND PROPERTY inline_scripts_going "${file}")
  file(READ "${file}" text)
  if(text MATCHES "</script")
    message(FATAL_ERROR "${file} cannot be inlined: it contains </script")
  endif()
  if(text MATCHES "@(TITLE|BOARD)@")
    message(FATAL_ERROR "${file} cannot be inlined: it names a placeholder of the page")
  endif()
  if(text MATCHES "(^|\n)[ \t]*export[ \t]+(default|\\{|\\*|let|var)")
    message(FATAL_ERROR "${file}: an export this page's bundler does not take (export function, const or class only)")
  endif()
  get_filename_component(own_folder "${file}" DIRECTORY)
  _inline_imports("${text}" "${file}" "${own_folder};${folders}" body)
  # Its exports, by name, and the declarations without their `export`.
  set(body "\n${body}")
  string(REGEX MATCHALL "\nexport (async function\\*?|function\\*?|const|class) [A-Za-z0-9_$]+" declared "${body}")
  set(exports "")
  foreach(d ${declared})
    string(REGEX REPLACE ".* ([A-Za-z0-9_$]+)$" "\\1" n "${d}")
    list(APPEND exports "${n}")
  endforeach()
  string(REGEX REPLACE "\nexport (async function|function|const|class) " "\n\\1 " body "${body}")
  list(JOIN exports ", " exported)
  _inline_name("${file}" value)
  get_filename_component(name "${file}" NAME)
  set_property(GLOBAL APPEND_STRING PROPERTY inline_scripts_text
               "// ---- ${name} ----\nconst ${value} = (() => {\n${body}\nreturn { ${exported} };\n})();\n")
  set_property(GLOBAL APPEND PROPERTY inline_scripts_done "${file}")
endfunction()
