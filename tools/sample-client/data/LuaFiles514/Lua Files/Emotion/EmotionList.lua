-- The emotions of the sample client, in the order of the emotion list: the
-- word a player types alone on the chat line (or picks in the list) and the
-- emotion number the client asks the server to show.
EmotionList = {
  { text = "/wave", emotion = 0 },
  { text = "/laugh", emotion = 1 },
  { text = "/cheer", emotion = 2 },
  { text = "/sigh", emotion = 3 },
  { text = "/nod", emotion = 4 },
  { text = "/shrug", emotion = 5 },
}
