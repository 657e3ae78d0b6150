# deep.dwg: blocks B0 ... B99999, each holding a reference to the next one unit further along X,
# B99999 holding a line from 0,0 to 1,0, and model space a reference to B0 at the origin: a legal
# drawing, only deep. Handles: B<i> is 100+2i, its reference to B<i+1> is 101+2i.
awk -v n=100000 'BEGIN {
  printf "{\"format\":\"cadhost-drawing\",\"version\":1,\"handseed\":\"%X\",\"header\":{},\n", 256 + 2 * n + 1
  printf "\"tables\":{\"blockTable\":\"1\",\"layerTable\":\"2\",\"regAppTable\":\"3\",\"namedObjects\":\"4\","
  printf "\"modelSpace\":\"5\",\"paperSpace\":\"6\",\"clayer\":\"7\"},\n\"objects\":[\n"
  printf "{\"handle\":\"1\",\"class\":\"AcDbBlockTable\",\"records\":[\"5\",\"6\""
  for (i = 0; i < n; i++) printf ",\"%X\"", 256 + 2 * i
  printf "]},\n"
  printf "{\"handle\":\"2\",\"class\":\"AcDbLayerTable\",\"records\":[\"7\"]},\n"
  printf "{\"handle\":\"3\",\"class\":\"AcDbRegAppTable\",\"records\":[\"8\"]},\n"
  printf "{\"handle\":\"4\",\"class\":\"AcDbDictionary\",\"entries\":[]},\n"
  printf "{\"handle\":\"5\",\"class\":\"AcDbBlockTableRecord\",\"owner\":\"1\",\"name\":\"*Model_Space\",\"entities\":[\"%X\"]},\n", 256 + 2 * n
  printf "{\"handle\":\"6\",\"class\":\"AcDbBlockTableRecord\",\"owner\":\"1\",\"name\":\"*Paper_Space\",\"entities\":[]},\n"
  printf "{\"handle\":\"7\",\"class\":\"AcDbLayerTableRecord\",\"owner\":\"2\",\"name\":\"0\"},\n"
  printf "{\"handle\":\"8\",\"class\":\"AcDbRegAppTableRecord\",\"owner\":\"3\",\"name\":\"ACAD\"},\n"
  for (i = 0; i < n; i++) {
    b = 256 + 2 * i
    printf "{\"handle\":\"%X\",\"class\":\"AcDbBlockTableRecord\",\"owner\":\"1\",\"name\":\"B%d\",\"entities\":[\"%X\"]},\n", b, i, b + 1
    if (i + 1 < n)
      printf "{\"handle\":\"%X\",\"class\":\"AcDbBlockReference\",\"owner\":\"%X\",\"block\":\"%X\",\"position\":[1,0,0]},\n", b + 1, b, b + 2
    else
      printf "{\"handle\":\"%X\",\"class\":\"AcDbLine\",\"owner\":\"%X\",\"start\":[0,0,0],\"end\":[1,0,0]},\n", b + 1, b
  }
  printf "{\"handle\":\"%X\",\"class\":\"AcDbBlockReference\",\"owner\":\"5\",\"block\":\"100\",\"position\":[0,0,0]}\n]}\n", 256 + 2 * n
}' > deep.dwg
