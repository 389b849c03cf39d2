#!/usr/bin/env bash
# Walks the chat in the real program against the real simulator: a buyer signs in, opens the chat
# about a vehicle (the instructions first), sends a question; the unit answers on its side and
# the answer arrives by the conversation's poll; the menu's chat entry then lists the chat with the
# answer as its last message and one unread.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
question="Can I see it on Saturday morning?"
answer="Yes, we are open from nine."
input=Canvas/DirectChatMessage/SubBottomBar/MessageInputField

# The app plays the whole walk while this script stands in for the unit: once the question has
# reached the simulator, the unit answers it there, and the walk waits for the answer to show.
cat >"$work/chat.drive" <<EOF2
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/LoginButton
wait-screen Login 5
tap Canvas/Login/Content/EmailInputField
type ana.souza@example.com
tap Canvas/Login/Content/PasswordInputField
type dev-senha-ana
tap Canvas/Login/Content/EnterButton
wait-screen Home 10
open DirectChatMessage 1003
wait-screen InitDirectChat 10
tap Canvas/InitDirectChat/Content/Button
wait-screen DirectChatMessage 10
wait-text Honda Civic Touring 1.5 Turbo 10
wait 1
tap $input
type $question
tap $input/SendMessageButton
wait-text $question 10
wait-text $answer 25
dump
key back
wait 0.5
open Home
wait-screen Home 5
tap Canvas/Home/Header/MenuButton
wait-screen Menu 5
tap Canvas/Menu/ButtonsContainer/ChatMenuCell/SelectButton
wait-screen DirectChat 10
wait-text $answer 10
dump
EOF2
run "$work/chat.drive" >"$work/chat.out" 2>"$work/chat.err" &
app_pid=$!
chat_id=""
for _ in $(seq 1 300); do
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || true; fail "the app stopped before the question arrived"; }
  messages=$(curl -s --cacert "$work/ca.pem" "https://api.localhost:$port/__sim/chat/messages" || true)
  chat_id=$(python3 - "$messages" "$question" <<'PY'
import json, sys
try:
    chats = json.loads(sys.argv[1])
except ValueError:
    chats = []
for chat in chats:
    if any(m["message"] == sys.argv[2] and m["message_type"] == 1 for m in chat["messages"]):
        print(chat["id"])
PY
)
  [ -n "$chat_id" ] && break
  sleep 0.1
done
[ -n "$chat_id" ] || fail "the question did not reach the unit"
sim_post "__sim/chat/answer" "{\"chat_id\": $chat_id, \"message\": \"$answer\"}"
wait "$app_pid" || fail "the chat walk failed"

python3 - "$work/chat.out" "$question" "$answer" <<'PY' || fail "the dumps do not show the chat"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
question, answer = sys.argv[2], sys.argv[3]
dumps = [i for i, l in enumerate(lines) if l.startswith("screen: ")]
assert [lines[i] for i in dumps] == ["screen: DirectChatMessage", "screen: DirectChat"], lines
conversation, chats = lines[dumps[0] + 1:dumps[1]], lines[dumps[1] + 1:]
# The question is the user's own bubble above the unit's answer.
assert conversation.index(question) < conversation.index(answer), conversation
assert "Honda Civic Touring 1.5 Turbo" in chats, chats
assert answer in chats and "1" in chats, chats
PY
echo "chat walk: 1 passed, 0 failed"
