# Puts the kit's page together: cmake -DTEMPLATE=kit.html -DPLAYER=player.js
#   -DKIT=kit.js -DKIT_WASM=kit.wasm -DPLAYER_WASM=vorlanmere.wasm -DRECORD_WASM=record.wasm
#   -DEXE_TEMPLATE=VORLAN.template.exe -DPAGE_TEMPLATE=board-page.html
#   -DSTART_KIT=vorlanmere-kit -DOUT=kit.html -DSITE=kit -DINLINE=inline_scripts.cmake
#   -P make_kit_page.cmake
# (START_KIT: the kit whose `new` writes the texts the page starts with,
# marked for replacing as in a new folder; kit.js's imports are looked for
# beside it, then beside player.js).
# OUT, one file: the scripts inlined (kit.js and every module it imports,
# inline_scripts.cmake), the three modules and the two
# templates the downloads are written from gzipped and in base64 (the page
# unpacks them with the browser's DecompressionStream). SITE, for a server:
# index.html, which imports kit.js, with the starting texts packed in, and
# beside it the scripts, the modules and the templates as files the page
# fetches.
cmake_minimum_required(VERSION 3.25)
include(${INLINE})
file(READ ${TEMPLATE} page)
get_filename_component(kit_folder ${KIT} DIRECTORY)
get_filename_component(kit_name ${KIT} NAME)
get_filename_component(player_folder ${PLAYER} DIRECTORY)
get_filename_component(work ${OUT} DIRECTORY)
# The page starts as a new folder does.
set(START ${work}/objects/kit/start)
file(REMOVE_RECURSE ${START})
execute_process(COMMAND ${START_KIT} new ${START} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why)
if(failed)
  message(FATAL_ERROR "${START_KIT} new ${START} failed: ${why}")
endif()
set(payloads)
set(texts)   # the starting texts, which the served page carries too
foreach(pair kitModule:${KIT_WASM} playerModule:${PLAYER_WASM} recordModule:${RECORD_WASM} exeTemplate:${EXE_TEMPLATE} pageTemplate:${PAGE_TEMPLATE}
        startBanner:${START}/banner.txt startNotice:${START}/notice.txt startNames:${START}/board.txt)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 file)
  execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${work}/objects/kit/${name}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
  execute_process(COMMAND base64 -w0 ${work}/objects/kit/${name}.gz OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 failed on ${file}")
  endif()
  string(APPEND payloads "  ${name}: '${packed}',\n")
  if(name MATCHES "^start")
    string(APPEND texts "  ${name}: '${packed}',\n")
  endif()
endforeach()
inline_scripts("import { inputs, start } from './${kit_name}';
const payloads = {
${payloads}};
start(inputs(payloads));
" "${kit_folder};${player_folder}" inlined scripts)
set(script "<script type=\"module\">
${inlined}</script>")
string(REPLACE "@SCRIPT@" "${script}" single_page "${page}")
file(WRITE ${OUT}.part "${single_page}")
file(RENAME ${OUT}.part ${OUT})

# The served folder: what the one file packs in, but the short texts, as files.
file(MAKE_DIRECTORY ${SITE})
# Scripts of an earlier build that the page no longer imports go.
file(GLOB old_scripts ${SITE}/*.js)
if(old_scripts)
  file(REMOVE ${old_scripts})
endif()
get_filename_component(exe_name ${EXE_TEMPLATE} NAME)
get_filename_component(page_name ${PAGE_TEMPLATE} NAME)
foreach(file ${scripts} ${KIT_WASM} ${PLAYER_WASM} ${RECORD_WASM} ${EXE_TEMPLATE} ${PAGE_TEMPLATE})
  get_filename_component(name ${file} NAME)
  file(COPY_FILE ${file} ${SITE}/${name})
endforeach()
# Opened from disk, the browser refuses the page's import of its own
# scripts: the first script says so, and where the one file is.
set(served "<script>
if (location.protocol === 'file:')
  document.getElementById('status').textContent = 'This copy of the kit is for a web server: a browser does not load '
    + 'its scripts from disk. Open kit.html, the kit in one file, from disk instead, or serve this folder.';
</script>
<script type=\"module\">
import { inputs, start } from './${kit_name}';
start(inputs({
${texts}}, { kitModule: 'kit.wasm', playerModule: 'vorlanmere.wasm', recordModule: 'record.wasm', exeTemplate: '${exe_name}',
  pageTemplate: '${page_name}' }));
</script>")
string(REPLACE "@SCRIPT@" "${served}" site_page "${page}")
file(WRITE ${SITE}/index.html.part "${site_page}")
file(RENAME ${SITE}/index.html.part ${SITE}/index.html)
