# The page's build: the service layer, TILE16, TILE4 and ASKDOC compiled to WebAssembly with the
# browser host, and the site in build-web/site (web/). Included by the top-level CMakeLists.txt
# when emscripten's toolchain file is in use.
#
# The programs wait for keys as they do natively; ASYNCIFY suspends them there and the page's
# key event resumes them, so they run from any static server and from file:// alike. ASYNCIFY
# needs emscripten's JavaScript exceptions: wasm-opt aborts on it with -fwasm-exceptions.
# Optimised for size across the whole program (-flto): a sixth smaller than file by file, which
# -O2 is not.
#
# The one catch on the page is the machine's run (services/machine.cpp), where the end of the
# program (ProgramEnd) and a failure no handler took (ServiceError) arrive. Only that file is
# compiled with exceptions (services/CMakeLists.txt); the rest ignore them (emscripten's default,
# -fignore-exceptions): they throw, but have no cleanups, so a throw goes straight to the run
# without running the destructors of the frames between. Between a throw and the run the page
# holds only memory (file 1 is closed by the end itself; its saves reach no throw), so nothing
# a user sees changes, and the calls of the other files need no invoke_ thunks through
# JavaScript, which ASYNCIFY would instrument: a fifth of TILE16's size. The editors link with
# exceptions for that catch; ASKDOC catches nothing and links without.
# No run-time type information: nothing on the page asks a type its name or casts dynamically
# (thrown and caught types keep theirs), and each std::function would carry its mangled name.
# All of the page's code must agree on it, since std::function's layout depends on it.
add_compile_options(-Oz -flto -fno-rtti)
add_link_options(-Oz -flto)

# Functions that never wait for a key need no ASYNCIFY instrumentation; leaving it out of these
# (drawing, fonts, pictures, file 1's own work, the line editor, number parsing, strings and
# vectors, formatting, and what the page calls while a program waits) saves a tenth of TILE16's
# size. Only functions that cannot reach a wait for a key, through any call, belong here: one
# that a wait passes through would break the program when it waits. ASYNCIFY takes every call
# through a pointer (a virtual function, a std::function, the new-handler of operator new) for
# one that may wait, so the list also names what calls through pointers but never waits: the
# C++ runtime (allocation, type checks, the exceptions' matching), the std::function's copies,
# assignments and destructors (not its calls), the containers, every destructor, the text and
# graphics screens (they paint glyphs and ring the bell), the presenter (the host's present
# stores the frame), the beep, musl's stdio and signal calls, standard output's writes, and
# fsync (emscripten's fd_sync returns at once on the page's in-memory file system): a further
# seventh of TILE16's size.
set(VEXTRA_NEVER_WAIT_COMMON "'vx::picture::*','std::__2::basic_string*','std::__2::vector*',\
'void std::__2::vector*','std::__2::deque*','std::__2::__split_buffer*','std::__2::allocator*',\
'std::__2::__vector_base*','std::__2::__throw_*',\
'std::logic_error*','std::terminate*',\
'std::__2::__function::__func<*>::__clone*','std::__2::__function::__func<*>::destroy*',\
'std::__2::__function::__value_func<*>::operator=*','std::__2::function<*>::function*',\
'*::~*','operator new*','__cxxabiv1::*','__dynamic_cast','__cxa_*',\
'__fwritex','fwrite','fputs','out','pad','pop_arg','sigprocmask','raise','fsync',\
'vx::TextOutput::*','vx::GraphicsScreen::*','vx::Presenter::*','vx::Machine::beep*',\
'vx::cp437_from_utf8*','vx::sync_folder*','vx::write_all*',\
'auto vx::(anonymous namespace)::retrying*','vx::(anonymous namespace)::write_new_file*',\
'vx::(anonymous namespace)::random_id*','vx::(anonymous namespace)::note_and_hand_on*',\
'vx_page_key','vx_page_pointer','vx_page_text','vx_page_export','vx_page_copy_text',\
'vx_page_graphics_look'")
set(VEXTRA_NEVER_WAIT_EDITORS "${VEXTRA_NEVER_WAIT_COMMON},'vx::gfx::*','vx::fonts::*',\
'vx::browser::BrowserHost::show*','editor::pattern_output*','editor::check_report*',\
'editor::data_lines*','editor::freebasic*','editor::pattern_picture*','editor::read_command_line*',\
'editor::read_standard_input*','editor::(anonymous namespace)::Reader::*',\
'editor::CommandLine::*','editor::PatternRequest::*','editor::PatternGrid::*',\
'editor::GridHistory::*','editor::rolled*','editor::flipped_*','editor::rotated_clockwise*',\
'editor::inverted*','editor::filled*','editor::changed_cells*','editor::next_mirror*',\
'editor::mirror_label*','editor::mirrored_cells*','editor::encode_tile*','editor::decode_tile*',\
'editor::write_pattern_*','editor::check_pattern*',\
'vx::OutputFile::*','vx::LineEditor::*','vx::EndingSignalNotes::*',\
'vx::file_error_number*','vx::directory_of*','vx::parse_whole_number*',\
'vx::to_integer16*','vx::leading_number*','vx::(anonymous namespace)::decimal_of*',\
'vx::(anonymous namespace)::half_and*','vx::(anonymous namespace)::power_of_five*',\
'vx::(anonymous namespace)::follow_links*','vx::FileOne::*','editor::read_pattern_file*',\
'editor::read_text_file*','editor::basic::*','editor::cells_crossed*',\
'editor::(anonymous namespace)::write_out*','editor::(anonymous namespace)::write_error*',\
'vx_page_export_picture'")
set(VEXTRA_NEVER_WAIT_ASKDOC "${VEXTRA_NEVER_WAIT_COMMON},'askdoc::PageConsole::*'")

# The run-time that every program of the page links with (and the yardstick of the page's start,
# bench/page_floor.cpp): waits through ASYNCIFY, a modular factory, memory that grows.
set(VEXTRA_PAGE_RUNTIME
    -sASYNCIFY=1
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE=1
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc
    -sINITIAL_MEMORY=4194304
    -sTOTAL_STACK=1048576)

# The link options of a program of the page; its factory function is vextra_NAME. The editors
# write file 1, so the page reaches their file system (FS); ASKDOC has none.
function(vextra_page_program target name)
  set(runtime "'UTF8ToString','stringToUTF8'")
  set(never_waits "${VEXTRA_NEVER_WAIT_ASKDOC}")
  set(exports "")
  set(exceptions "")
  if(NOT name STREQUAL askdoc)
    set(exceptions -fexceptions)
    # The exports and the check of the code screen (editor/page_entry.cpp) hand back the
    # length and status (and a picture's size) through memory.
    string(APPEND runtime ",'FS','getValue'")
    set(exports ",'_vx_page_export','_vx_page_export_picture'")
    set(never_waits "${VEXTRA_NEVER_WAIT_EDITORS}")
  endif()
  target_link_options(${target} PRIVATE
    ${exceptions}
    ${VEXTRA_PAGE_RUNTIME}
    "-sASYNCIFY_REMOVE=[${never_waits}]"
    -sEXPORT_NAME=vextra_${name}
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_vx_page_key','_vx_page_pointer','_vx_page_text',\
'_vx_page_copy_text','_vx_page_graphics_look'${exports}]"
    "-sEXPORTED_RUNTIME_METHODS=[${runtime}]"
    ${ARGN})
endfunction()
