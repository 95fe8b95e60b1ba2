// Serves the built page (build/web/) on 127.0.0.1 with the headers that
// let it share memory between threads (cross-origin isolation):
//
//     node web/serve.mjs [--port N] [--root DIR] [--no-isolation]
//
// --no-isolation leaves the two headers out, as a plain static host does
// (the page then runs the engine on one thread).
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const port = Number(option("--port", "8080"));
const root = path.resolve(option("--root", path.join(here, "..", "build", "web")));
const isolation = !args.includes("--no-isolation");
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve.mjs: the port is a whole number from 0 to 65535, not '${option("--port")}'`);
  process.exit(2);
}

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".svg": "image/svg+xml", ".json": "application/json",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};

const server = http.createServer((request, response) => {
  let file;
  try {
    file = path.join(root, decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname));
  } catch (e) {
    response.writeHead(400).end("bad address\n");
    return;
  }
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
  fs.readFile(file, (error, body) => {
    const headers = {"Cache-Control": "no-cache", "Cross-Origin-Resource-Policy": "same-origin"};
    if (isolation) {
      headers["Cross-Origin-Opener-Policy"] = "same-origin";
      headers["Cross-Origin-Embedder-Policy"] = "require-corp";
    }
    if (error) {
      response.writeHead(404, headers).end("not found\n");
      return;
    }
    headers["Content-Type"] = TYPES[path.extname(file)] || "application/octet-stream";
    response.writeHead(200, headers).end(body);
  });
});

server.on("error", (e) => {
  console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Verdalo: http://127.0.0.1:${server.address().port}/`);
});
