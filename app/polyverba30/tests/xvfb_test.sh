#!/usr/bin/env bash
# Runs the real program on a virtual X display (under xvfb-run) as a user
# would: the application window found by its title, a posted message, a
# second start, typing and translating with Ctrl+T, the interface language
# switched from the menu bar and kept over a restart. Screenshots of the
# windows go to SHOTS.
#   xvfb_test.sh PROGRAM WRITE_ENGINE_FIXTURE PVXMESSAGE PVTRANSLATE SHOTS
set -u
program="$1"
fixture_writer="$2"
pvxmessage="$3"
pvtranslate="$4"
shots="$5"
fail=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAIL $1: expected [$2] got [$3]"; fail=1; fi
}
tmp=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$shots" "$tmp/run" && chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config"
"$fixture_writer" "$tmp/data" || exit 1
settings="$XDG_CONFIG_HOME/Ardenix/Polyverba3.0.reg"
title="Ardenix Polyverba 3.0:107"

start() {
  "$program" --data "$tmp/data" --port 0 >>"$tmp/log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
    [ -n "$window" ] && { sleep 0.5; return 0; }
    sleep 0.2
  done
  echo "FAIL the translator window did not appear"; cat "$tmp/log"; exit 1
}
stop() {
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}
focus_pane() {  # focus_pane X Y: a click into the window at X, Y
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
switch_interface() {  # the last item of the menu bar, from the keyboard
  xdotool windowfocus --sync "$window"
  xdotool key alt; sleep 0.3; xdotool key Left Return; sleep 0.5
}
wait_for() {  # wait_for TITLE: the id of the visible window, once it is there
  for _ in $(seq 1 100); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {  # wait_gone TITLE
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
setting() { sed -n "s/^\"$1\"=dword:0*\([0-9a-f]\)/\1/p" "$settings"; }
expect_setting() {  # expect_setting CHECK NAME VALUE: within five seconds
  for _ in $(seq 1 50); do [ "$(setting "$2")" = "$3" ] && break; sleep 0.1; done
  check "$1" "$3" "$(setting "$2")"
}
shot() { sleep 0.5; import -window root "$shots/$1.png"; }

start
"$pvxmessage" find "Polyverba 3" >/dev/null; check application-window 0 $?
check first-start-settings 2 "$(setting InterfaceLanguage)"

# A second start ends at once and silently; the first keeps running.
begin=$(date +%s%N)
timeout 10 "$program" --data "$tmp/data" --port 0 >"$tmp/second" 2>&1; check second-status 0 $?
check second-output "" "$(cat "$tmp/second")"
[ $(( ($(date +%s%N) - begin) / 1000000 )) -lt 3000 ] || { echo "FAIL the second start took long"; fail=1; }
kill -0 "$pid" 2>/dev/null || { echo "FAIL the first instance ended"; fail=1; }

# Typed into Input, translated with Ctrl+T, read back from OutPut.
focus_pane 80 120
xdotool type --delay 30 "new book"
xdotool key ctrl+t
# OutPut copied to the clipboard until the translation is there.
for _ in $(seq 1 20); do
  sleep 0.5
  focus_pane 420 120
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  translated=$(xclip -o -selection clipboard 2>/dev/null)
  [ "$translated" = "Нов книга" ] && break
done
check translated "Нов книга" "$translated"
shot main-bulgarian-side-by-side

# The progress dialog over a long run, and its Cancel button.
focus_pane 80 120
yes "new book" | head -300000 | xclip -i -selection clipboard
sleep 1
xdotool key ctrl+a ctrl+v
sleep 3
xdotool key ctrl+t
if progress=$(wait_for "Напредък"); then
  shot progress-dialog
  xdotool mousemove --window "$progress" 171 42 click 1
  wait_gone "Напредък" || { echo "FAIL Cancel left the dialog"; fail=1; }
else
  echo "FAIL no progress dialog"; fail=1
fi

# The options dialog, from the keyboard: Extras, Options.
xdotool windowfocus --sync "$window"
xdotool key alt; sleep 0.3; xdotool key Return Return
if options=$(wait_for "Настройка на обкръжението"); then
  shot options-dialog
  xdotool windowfocus --sync "$options"
  xdotool key Escape
  wait_gone "Настройка на обкръжението" || { echo "FAIL the options dialog stayed"; fail=1; }
else
  echo "FAIL no options dialog"; fail=1
fi

switch_interface
expect_setting switched InterfaceLanguage 1
shot main-english-side-by-side

# A posted 1027 reaches the hook, which hides the translator window.
"$pvxmessage" post "Polyverba 3" 1027 0 0; check post-1027 0 $?
wait_gone "$title" || { echo "FAIL the translator window stayed after 1027"; fail=1; }
kill -0 "$pid" 2>/dev/null || { echo "FAIL the program ended on 1027"; fail=1; }
stop

# The settings survive a restart: the interface is English again, and the
# switch goes back to Bulgarian.
sed -i 's/^"VerticalLayout"=dword:00000001/"VerticalLayout"=dword:00000000/' "$settings"
start
check kept-after-restart "1" "$(setting InterfaceLanguage)"
shot main-english-one-above-the-other
switch_interface
expect_setting switched-back InterfaceLanguage 2
check layout-kept "0" "$(setting VerticalLayout)"
shot main-bulgarian-one-above-the-other
stop

# With the service's port taken the start shows the bind error and goes on.
"$pvtranslate" --data "$tmp/data" --serve --port 0 2>"$tmp/serve" &
server=$!
for _ in $(seq 1 50); do grep -q "serving on" "$tmp/serve" && break; sleep 0.1; done
taken=$(sed -n 's|.*serving on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$tmp/serve")
"$program" --data "$tmp/data" --port "$taken" >>"$tmp/log" 2>&1 &
pid=$!
if box=$(wait_for "Ardenix Polyverba"); then
  shot bind-error
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for "$title" >/dev/null || { echo "FAIL no window after the bind error"; fail=1; }
else
  echo "FAIL no bind error"; fail=1
fi
stop
kill "$server"; wait "$server" 2>/dev/null

# Without the dictionary the loading thread reports the database error and,
# once it is confirmed, the program ends.
"$program" --data "$tmp/none" --port 0 >>"$tmp/log" 2>&1 &
pid=$!
if box=$(wait_for "Ardenix Polyverba"); then
  shot database-error
  xdotool windowfocus --sync "$box"
  xdotool key Return
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid"; check database-error-status 1 $?
else
  echo "FAIL no database error"; fail=1
fi
pid=""

if [ $fail -eq 0 ]; then echo "all passed"; else echo "program output:"; cat "$tmp/log"; fi
exit $fail
