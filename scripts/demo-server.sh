# The demo server of scripts/run.sh, to be sourced (bash).
#
#   start_demo_server SERVER LOG PREFERRED_PORT PARENT_PID
#     starts SERVER in the background on 127.0.0.1, on PREFERRED_PORT when it
#     is free and else on a port the system picks; the server ends when the
#     process PARENT_PID is gone. Sets DEMO_SERVER_PID and DEMO_SERVER_PORT;
#     returns 1, with a message, when it cannot start.
#   write_run_client_info SAMPLE_FOLDER PORT
#     writes SAMPLE_FOLDER/data/$RUN_CLIENT_INFO: the folder's client-info
#     file with PORT in place of its port, for the client's
#     "/account:$RUN_CLIENT_INFO". The build never writes that file, so a
#     later build leaves it alone.

RUN_CLIENT_INFO=run-clientinfo.xml

# Waits for the server's port file; the server's pid is $1.
_wait_for_port_file() {
  local pid="$1" port_file="$2"
  for _ in $(seq 200); do
    [ -s "$port_file" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  return 1
}

start_demo_server() {
  local server="$1" log="$2" preferred="$3" parent="$4"
  local port_file
  port_file="$(mktemp)"
  "$server" --account-port "$preferred" --port-file "$port_file" --log "$log" --parent "$parent" &
  DEMO_SERVER_PID=$!
  if ! _wait_for_port_file "$DEMO_SERVER_PID" "$port_file"; then
    # The port is taken (the server ends at once, leaving no port file).
    echo "run.sh: port $preferred is taken; the demo server takes a free port instead." >&2
    "$server" --port-file "$port_file" --log "$log" --parent "$parent" &
    DEMO_SERVER_PID=$!
    if ! _wait_for_port_file "$DEMO_SERVER_PID" "$port_file"; then
      echo "run.sh: the demo server did not start; its log: $log" >&2
      rm -f "$port_file"
      return 1
    fi
  fi
  DEMO_SERVER_PORT="$(cat "$port_file")"
  rm -f "$port_file"
}

write_run_client_info() {
  local folder="$1" port="$2"
  local template="$folder/data/vclientinfo.xml" target="$folder/data/$RUN_CLIENT_INFO"
  if ! grep -q "<port>[0-9]*</port>" "$template" 2>/dev/null; then
    echo "run.sh: $template names no port" >&2
    return 1
  fi
  sed "s#<port>[0-9]*</port>#<port>$port</port>#" "$template" >"$target.tmp" && mv "$target.tmp" "$target"
}
